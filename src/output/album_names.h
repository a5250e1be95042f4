// The names of the album's picture copies: the file name the photo file
// gives a picture, made safe as a file name and a link, with a suffix when
// two pictures of one folder would share it (possible across media).
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace zor {

// The name of a picture's copy (UTF-8) for the name the photo file gives it
// (code page 932). A folder part, a path separator, a control character or
// a character no Windows file name may hold becomes "_", and so does a
// leading dot. The name is kept when its extension is one browsers show as
// a picture whatever the content (JPG, JPEG, BMP, PNG, GIF); an SVG picture
// (svg true), drawn into a PNG, becomes the stem + ".PNG", any other
// picture the stem + ".JPG": a copy never has a name a browser would open
// as a page or a script. fallback (ASCII, with its extension) stands for a
// name that is empty or longer than 120 bytes.
std::string AlbumCopyName(std::string_view listedName, bool svg, const std::string& fallback);

// The names already given in one folder of the album, compared ignoring
// ASCII case, as the file systems an album is often copied to do.
class AlbumNames {
 public:
  // wanted when it is free, else the stem + "_2", "_3" … + the extension;
  // the name returned is taken.
  std::string Take(const std::string& wanted);

 private:
  std::set<std::string> taken_;
};

// A file name (UTF-8) as a relative link: every byte but ASCII letters,
// digits and - . _ ~ percent-encoded, so the link reads the same in a code
// page 932 page and holds nothing HTML would take as markup.
std::string LinkOfName(std::string_view utf8Name);

}  // namespace zor
