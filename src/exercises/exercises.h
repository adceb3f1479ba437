#pragma once

// The exercises and screens the main menu runs. Each owns the screen until it
// returns, and returns with the screen in mode 13h.
void runRecognitionSpan();
void runCharacterRecognition();
void runWordExercise();
void runMindImaging();
void runReadingGuide();

// The exercises' state as at power-on: the run record and the word tables
// cleared, the Mind Imaging material released.
void resetExercises();
