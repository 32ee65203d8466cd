// The folder `bivio explore --routes DIR` writes its command files into. It is made when
// missing (parents and all) and opened once; every file is then made in it by name through
// that handle, never through a link: a link, a folder or anything but a regular file where a
// route should go is left alone and reported, so nothing outside the folder is written.
#pragma once

#include <string>

namespace bivio {

class RouteFolder {
  public:
    explicit RouteFolder(std::string path);
    ~RouteFolder();
    RouteFolder(const RouteFolder&) = delete;
    RouteFolder& operator=(const RouteFolder&) = delete;

    // Why nothing can be written into the folder; empty when it is open.
    const std::string& Problem() const { return problem; }
    // A file of the folder as the messages and the player name it.
    std::string PathOf(const std::string& name) const;
    // Writes `text` as the regular file `name` of the folder, replacing what it held: empty
    // when done, otherwise why it was not.
    std::string Write(const std::string& name, const std::string& text) const;

  private:
    std::string path;
    int fd = -1;
    std::string problem;
};

}  // namespace bivio
