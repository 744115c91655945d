#pragma once
// Unicode's general categories beyond letters and marks (see utf8.hpp), as
// the rules on text read them: digits, spaces, and the quotation marks and
// brackets that enclose text. The tables are utf8proc's.

namespace rizevevi {

bool is_unicode_digit(char32_t code);  // Nd
// Zs, Zl, Zp: the no-break space and the other spaces of Unicode among them.
bool is_unicode_space(char32_t code);
// Pi, Pf, Ps, Pe: “ ” ‘ ’ « » and brackets such as 「 」, which open or close.
bool is_unicode_quote_or_bracket(char32_t code);

}  // namespace rizevevi
