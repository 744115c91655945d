/*
 * Holds a UTF-8 LC_CTYPE and one curses screen, each undone on destruction; the locale must be in
 * place before newterm starts ncursesw.
 */
#include "platform/ncurses/curses_session.hpp"

#include <langinfo.h>

#include <clocale>
#include <cstdio>
#include <string_view>

namespace rizevevi {

Utf8Locale::Utf8Locale() {
  // Copied at once, since the next setlocale may overwrite the returned string.
  if (const char* current = std::setlocale(LC_CTYPE, nullptr)) old_ = current;
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

Utf8Locale::~Utf8Locale() { std::setlocale(LC_CTYPE, old_.c_str()); }

CursesScreen::CursesScreen() : screen_(newterm(nullptr, stdout, stdin)) {}

CursesScreen::~CursesScreen() {
  if (screen_ == nullptr) return;
  // Needs the screen still allocated, so it comes before delscreen.
  endwin();
  delscreen(screen_);
}

}  // namespace rizevevi
