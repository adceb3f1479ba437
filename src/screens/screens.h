/*
 * Declares two blocking screen loops; each returns once the user leaves.
 */
#pragma once

void runSetupScreen();
void runScoreSummary();
