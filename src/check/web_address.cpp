#include "check/web_address.hpp"

#include "platform/letters.hpp"

namespace rizevevi {

namespace {

constexpr std::string_view enclosing = "'\"`()<>[]{}|";
constexpr std::string_view trailing_marks = ".,;:!?*_~";

bool ends_stretch(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte <= ' ' || byte == 0x7f || enclosing.find(c) != std::string_view::npos;
}

bool is_letter_or_digit(char c) { return is_letter(c) || (c >= '0' && c <= '9'); }

bool holds_inner_slash(std::string_view stretch) {
  const std::size_t slash = stretch.find('/');
  return slash != std::string_view::npos && slash + 1 < stretch.size();
}

// Marks before it (*www.example.org*) are passed.
bool begins_with_www(std::string_view stretch) {
  while (!stretch.empty() && !is_letter_or_digit(stretch.front())) stretch.remove_prefix(1);
  if (stretch.size() <= 4 || stretch[3] != '.') return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (to_upper_letter(stretch[i]) != 'W') return false;
  }
  return true;
}

bool is_mail_address(std::string_view stretch) {
  const std::size_t at = stretch.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view domain = stretch.substr(at + 1);
  for (std::size_t dot = domain.find('.'); dot != std::string_view::npos; dot = domain.find('.', dot + 1)) {
    if (dot > 0 && dot + 1 < domain.size() && is_letter_or_digit(domain[dot - 1]) &&
        is_letter_or_digit(domain[dot + 1])) {
      return true;
    }
  }
  return false;
}

// The stretch, its trailing marks left out, by the three rules.
bool is_address(std::string_view stretch) {
  return holds_inner_slash(stretch) || begins_with_www(stretch) || is_mail_address(stretch);
}

std::size_t stretch_start(std::string_view page, std::size_t position) {
  while (position > 0 && !ends_stretch(page[position - 1])) --position;
  return position;
}

}  // namespace

std::optional<std::size_t> address_end(std::string_view page, std::size_t position, bool page_starts_inside) {
  const std::size_t start = stretch_start(page, position);
  std::size_t end = position;
  while (end < page.size() && !ends_stretch(page[end])) ++end;
  while (end > position && trailing_marks.find(page[end - 1]) != std::string_view::npos) --end;
  if (end <= position) return std::nullopt;
  const bool rest_of_one = page_starts_inside && start == 0;
  if (rest_of_one || is_address(page.substr(start, end - start))) return end;
  return std::nullopt;
}

bool ends_inside_address(std::string_view page, bool page_starts_inside) {
  const std::size_t start = stretch_start(page, page.size());
  if (start == page.size()) return false;
  std::string_view stretch = page.substr(start);
  while (!stretch.empty() && trailing_marks.find(stretch.back()) != std::string_view::npos) {
    stretch.remove_suffix(1);
  }
  return (page_starts_inside && start == 0) || is_address(stretch);
}

}  // namespace rizevevi
