#include "control/fatal_banner.hpp"

#include <string>

namespace rizevevi {

void show_fatal_banner(Console& console, std::string_view message) {
  console.text_colour(colour::light_grey);
  console.background(colour::black);
  console.window(full_screen);
  console.clear();
  console.standard_output_print(std::string("CORVANE SOFTWARE\n\nVOCRA V3.1 (XMS)\nFATAL ERROR: ")
                                    .append(message)
                                    .append("\n\n"));
  console.set_cursor_shape(cursor_shape::underline);
  console.present();
}

}  // namespace rizevevi
