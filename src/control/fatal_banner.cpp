#include "control/fatal_banner.hpp"

namespace rizevevi {

void show_fatal_banner(Console& console, std::string_view message) {
  console.text_colour(colour::light_grey);
  console.background(colour::black);
  console.window(full_screen);
  console.clear();
  // In pieces, so that the banner of a failed allocation allocates nothing.
  console.standard_output_print("CORVANE SOFTWARE\n\nVOCRA V3.1 (XMS)\nFATAL ERROR: ");
  console.standard_output_print(message);
  console.standard_output_print("\n\n");
  console.set_cursor_shape(cursor_shape::underline);
  console.present();
}

}  // namespace rizevevi
