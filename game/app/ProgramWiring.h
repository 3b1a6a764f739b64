#pragma once

/// Fills the hooks the framework's platform layer declares with the program's own answers: sound through OpenAL
/// Soft (and the recorder of --record-sound), the screen's display unit for scroll distances, the installed system
/// fonts, the application to start, the developer commands of scripts and the run's random seed. The program's
/// `main` calls it first.
void wireTheProgram();
