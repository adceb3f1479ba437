#pragma once

// The emulated PC as a whole. Its parts each have their header: video.h,
// gfxlib.h, keyboard.h, keys.h, mouse.h, ports.h, speaker.h, ticks.h,
// far_memory.h, dos_files.h (with whole_file.h and append_file.h),
// console.h, program_end.h, caption.h; for hosts host.h and host_input.h.
namespace pc {

// Puts every part of the machine back to its power-on state: video,
// keyboard, mouse, speaker, the caption "Glance", no allocation failure
// planned, no quit request waiting, and every file released as at the
// program's end. Blocks of far memory stay with whoever holds them.
void resetMachine();

} // namespace pc
