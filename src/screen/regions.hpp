#pragma once
// The fixed regions of the screen, in 1-based screen columns and rows.
namespace rizevevi {

struct Region {
  int left, top, right, bottom;
};

inline constexpr Region full_screen{1, 1, 80, 25};
inline constexpr Region document_window{1, 1, 80, 20};
inline constexpr Region status_window{1, 22, 80, 24};
inline constexpr Region title_bar_box{2, 2, 78, 4};

}  // namespace rizevevi
