#pragma once
#include <filesystem>

#include "media/gen/mediagen.h"

namespace mediagen {

// Decodes a GIF or JPEG file image back into a surface, as the program will show it.
Surface decodePicture(const std::vector<std::uint8_t>& bytes);

// Every picture at 1:1 on a checkerboard that shows transparency, each with its name beneath; and
// one more sheet for each larger scale drawn, named like "contact_sheet@2x.png".
void writeContactSheet(const Context& context, const std::filesystem::path& png, int largestScale);

}  // namespace mediagen
