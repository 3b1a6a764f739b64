#pragma once

#include <string>

/// Commands of a headless run's script ("command <word>"), for checking what a
/// player cannot reach by touch:
/// - "debug-menu-probe" logs the developer menu's root pages and puts a page of
///   the product's delegate on screen: the grey backdrop, a bar with a label and
///   a button that logs each press.
/// - "debug-switch-on" turns the debug switch on, as a developer build has it, for
///   the screens made afterwards (the main menu's "Debug" button and screen).
/// Any other word is logged and ignored.
void runDeveloperCommand(const std::string& word);

/// Takes "--debug-switch-on" out of the program's arguments and turns the debug
/// switch on for the whole run, before the root controller reads it at
/// activation (a script's first command comes too late for that). Returns the
/// arguments left.
int takeDeveloperFlags(int argc, char** argv);
