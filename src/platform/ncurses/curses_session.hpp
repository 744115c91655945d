#pragma once
// What a run on the real terminal holds for its lifetime: a UTF-8 character
// type for the C library, and one ncurses screen. Each gives back what it
// took when it goes.
#include <curses.h>

#include <string>

namespace rizevevi {

// The character type of the C library: ncursesw needs a locale to show
// Unicode, and the program's glyphs need UTF-8, so a locale of another
// character set gives way to C.UTF-8. Only LC_CTYPE changes: the program's
// own rules for letters and cases never depend on the locale.
class Utf8Locale {
 public:
  Utf8Locale();
  Utf8Locale(const Utf8Locale&) = delete;
  Utf8Locale& operator=(const Utf8Locale&) = delete;
  ~Utf8Locale();

 private:
  std::string old_ = "C";
};

// One ncurses screen on standard input and output; ended and freed on destruction.
class CursesScreen {
 public:
  CursesScreen();
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;
  ~CursesScreen();
  bool ok() const { return screen_ != nullptr; }

 private:
  SCREEN* screen_;
};

}  // namespace rizevevi
