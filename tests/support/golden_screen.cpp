#include "support/golden_screen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "support/screen_colours.hpp"
#include "text/code_page_437.hpp"

namespace rizevevi::testing {
namespace {

// The attribute letters: mostly the colour the eye sees as the cell's
// background, in capitals where the text is white.
struct AttributeLetter {
  char letter;
  std::uint8_t attribute;
};
constexpr std::array<AttributeLetter, 6> attribute_letters = {{
    {'k', light_grey_on_black},
    {'K', white_on_black},
    {'g', black_on_green},
    {'R', white_on_red},
    {'l', black_on_light_grey},
    {'b', blue_on_light_grey},
}};

std::optional<char> letter_of(std::uint8_t attribute) {
  for (const auto& [letter, value] : attribute_letters) {
    if (value == attribute) return letter;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> attribute_of(char letter) {
  for (const auto& [known, value] : attribute_letters) {
    if (known == letter) return value;
  }
  return std::nullopt;
}

// The glyph a code is written as: the code page's, except that 0 and 255,
// which show blank, are written as symbols of their own so that every code
// reads back as itself.
char32_t written_glyph(std::uint8_t code) {
  if (code == 0) return U'\u2400';
  if (code == 255) return U'\u00A0';
  return code_page_437_glyph(code);
}

std::optional<std::uint8_t> code_of(char32_t glyph) {
  static const std::map<char32_t, std::uint8_t> codes = [] {
    std::map<char32_t, std::uint8_t> all;
    for (int code = 0; code < 256; ++code) {
      all.emplace(written_glyph(static_cast<std::uint8_t>(code)), static_cast<std::uint8_t>(code));
    }
    return all;
  }();
  const auto found = codes.find(glyph);
  if (found == codes.end()) return std::nullopt;
  return found->second;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The code points of UTF-8 text of up to three bytes a character, the
// lengths the code page's glyphs need; nothing for other bytes.
std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string decoded;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || i + length > text.size()) return std::nullopt;
    char32_t c = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (next & 0x3F);
    }
    decoded += c;
    i += length;
  }
  return decoded;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string fixture_path(std::string_view name) {
  return std::string(RIZEVEVI_FIXTURES) + "/screens/" + std::string(name) + ".screen";
}

// A row's characters as the file writes them, trailing blanks included.
std::string text_row(const Screen& screen, int row) {
  std::string text;
  for (int column = 0; column < Screen::columns; ++column) {
    append_utf8(text, written_glyph(screen.at(row, column).character));
  }
  return text;
}

std::string attribute_row(const Screen& screen, int row) {
  std::string letters;
  for (int column = 0; column < Screen::columns; ++column) {
    letters += letter_of(screen.at(row, column).attribute).value_or('?');
  }
  return letters;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string hex(std::uint8_t value) {
  static constexpr char digits[] = "0123456789ABCDEF";
  return std::string("0x") + digits[value >> 4] + digits[value & 0xF];
}

// Expected | actual, row by row, the rows that differ marked with '>'.
std::string side_by_side(const Screen& expected, const Screen& actual) {
  std::ostringstream out;
  const auto block = [&](const char* title, auto row_of, auto differs) {
    out << title << " (expected | actual)\n";
    for (int row = 0; row < Screen::rows; ++row) {
      out << (differs(row) ? '>' : ' ') << (row < 9 ? " " : "") << row + 1 << ' ' << row_of(expected, row)
          << " | " << row_of(actual, row) << '\n';
    }
  };
  block("characters", text_row, [&](int row) {
    for (int column = 0; column < Screen::columns; ++column) {
      if (expected.at(row, column).character != actual.at(row, column).character) return true;
    }
    return false;
  });
  block("attributes", attribute_row, [&](int row) {
    for (int column = 0; column < Screen::columns; ++column) {
      if (expected.at(row, column).attribute != actual.at(row, column).attribute) return true;
    }
    return false;
  });
  constexpr int cells_listed = 8;
  int listed = 0;
  for (int row = 0; row < Screen::rows && listed < cells_listed; ++row) {
    for (int column = 0; column < Screen::columns && listed < cells_listed; ++column) {
      const Cell& want = expected.at(row, column);
      const Cell& got = actual.at(row, column);
      if (want == got) continue;
      out << "column " << column + 1 << ", row " << row + 1 << ": expected code "
          << static_cast<int>(want.character) << ' ' << hex(want.attribute) << ", actual code "
          << static_cast<int>(got.character) << ' ' << hex(got.attribute) << '\n';
      ++listed;
    }
  }
  return out.str();
}

bool updating() {
  const char* update = std::getenv("RIZEVEVI_UPDATE_SCREENS");
  return update != nullptr && std::string_view(update) == "1";
}

}  // namespace

std::optional<Screen> parse_golden_screen(std::string_view text, std::string& why_not) {
  const std::vector<std::string> lines = lines_of(text);
  if (lines.size() != 2 * Screen::rows) {
    why_not = "has " + std::to_string(lines.size()) + " lines, not " + std::to_string(2 * Screen::rows);
    return std::nullopt;
  }
  Screen screen;
  for (int row = 0; row < Screen::rows; ++row) {
    const std::string where = "row " + std::to_string(row + 1);
    const auto glyphs = decode_utf8(lines[static_cast<std::size_t>(row)]);
    if (!glyphs || glyphs->size() > Screen::columns) {
      why_not = where + ": not up to 80 characters of UTF-8";
      return std::nullopt;
    }
    const std::string& letters = lines[static_cast<std::size_t>(Screen::rows + row)];
    if (letters.size() != Screen::columns) {
      why_not = where + ": the attributes are not 80 letters";
      return std::nullopt;
    }
    for (int column = 0; column < Screen::columns; ++column) {
      const auto c = static_cast<std::size_t>(column);
      const auto code = c < glyphs->size() ? code_of((*glyphs)[c]) : std::optional<std::uint8_t>(' ');
      const auto attribute = attribute_of(letters[c]);
      if (!code || !attribute) {
        why_not = where + ", column " + std::to_string(column + 1) + ": " +
                  (code ? "no attribute has the letter" : "no code has the glyph");
        return std::nullopt;
      }
      screen.at(row, column) = Cell{*code, *attribute};
    }
  }
  return screen;
}

std::optional<std::string> golden_screen_text(const Screen& screen, std::string& why_not) {
  std::string text;
  for (int row = 0; row < Screen::rows; ++row) text += trimmed(text_row(screen, row)) + '\n';
  for (int row = 0; row < Screen::rows; ++row) {
    for (int column = 0; column < Screen::columns; ++column) {
      const std::uint8_t attribute = screen.at(row, column).attribute;
      const auto letter = letter_of(attribute);
      if (!letter) {
        why_not = "column " + std::to_string(column + 1) + ", row " + std::to_string(row + 1) +
                  ": attribute " + hex(attribute) + " has no letter";
        return std::nullopt;
      }
      text += *letter;
    }
    text += '\n';
  }
  return text;
}

namespace {

// What is wrong with the screen, or with its golden screen; nothing when
// every cell is as the golden screen has it.
std::optional<std::string> mismatch(const Screen& screen, std::string_view name) {
  const std::string path = fixture_path(name);
  std::string why_not;
  if (updating()) {
    const auto text = golden_screen_text(screen, why_not);
    if (!text) return "golden screen " + std::string(name) + " not written: " + why_not;
    std::ofstream(path, std::ios::binary) << *text;
    return "golden screen " + std::string(name) + " written to " + path +
           "; read it through before committing it";
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) return "no golden screen " + path;
  std::ostringstream text;
  text << file.rdbuf();
  const auto expected = parse_golden_screen(text.str(), why_not);
  if (!expected) return "golden screen " + path + " " + why_not;
  for (int row = 0; row < Screen::rows; ++row) {
    for (int column = 0; column < Screen::columns; ++column) {
      if (!(expected->at(row, column) == screen.at(row, column))) {
        return "the screen is not golden screen " + std::string(name) + "\n" +
               side_by_side(*expected, screen);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

void expect_screen(const Screen& screen, std::string_view name, std::source_location caller) {
  if (const auto failure = mismatch(screen, name)) {
    ADD_FAILURE_AT(caller.file_name(), static_cast<int>(caller.line())) << *failure;
  }
}

}  // namespace rizevevi::testing
