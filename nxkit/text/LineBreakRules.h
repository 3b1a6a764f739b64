#pragma once

namespace NX3 {

/// Whether a line may break between two characters that no space separates. Chinese and Japanese
/// text breaks between any two of its characters, except that closing punctuation, small kana and
/// the prolonged sound mark never start a line and opening brackets never end one. Between two
/// characters of other scripts there is no break.
bool mayBreakBetween(char32_t before, char32_t after);

} // namespace NX3
