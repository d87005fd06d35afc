#pragma once

namespace ts {

// The engines' pictures: a folder of this name beside the catalogue, in the data folder and in the program folder
// that the first start copies them from. Ends with the path delimiter.
constexpr const char* kPicturesFolder = "s_img/";

} // namespace ts
