#pragma once
// The letter an accented letter is written on: é on e, Ü on U, ǻ on a.
// Unicode's canonical decomposition gives it, a letter followed by its
// marks; a character that decomposes otherwise (a Hangul syllable into its
// jamo) or not at all (ø, æ, ß, ı) is its own base, as is a combining mark.
// The case stays: É rests on E.
namespace rizevevi {

char32_t base_letter(char32_t code);

}  // namespace rizevevi
