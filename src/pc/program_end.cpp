/*
 * Ends a program by throwing its exit status as ProgramEnd.
 */
#include "pc/program_end.h"

namespace pc {

void endProgram(int status) { throw ProgramEnd{status}; }

} // namespace pc
