#pragma once

#include <string>

namespace engine::web {

// Offers the PNG at `png_path`, one of the page's own files, to the browser as a download under
// the same file name; the browser keeps it with the user's downloads (on a phone or a tablet,
// where its gallery finds it). False with `error` if the file cannot be read.
bool OfferDownload(const std::string& png_path, std::string* error);

}  // namespace engine::web
