#pragma once

#include <string>

/// Commands of a headless run's script ("command <word>"), for checking what a
/// player cannot reach by touch:
/// - "debug-menu-probe" logs the developer menu's root pages and puts a page of
///   the product's delegate on screen: the grey backdrop, a bar with a label and
///   a button that logs each press.
/// Any other word is logged and ignored.
void runDeveloperCommand(const std::string& word);
