// The previewer's single-file picker: the platform's file picker (title "Title", files ending
// in .txt), then the picked file fetched as a file:// address with the platform's web request,
// its text handed on. A cancelled pick or a file that cannot be fetched hands on nothing (the
// fetch's failure is logged).
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"

namespace bivio {

class FileDialog : public Behaviour {
  public:
    static inline const std::string TITLE = "Title";
    static inline const std::string EXTENSION = "txt";

    void Open(std::function<void(const std::string&)> done);

    // "file://" and the absolute path, its bytes outside the unreserved ones and "/"
    // percent-encoded.
    static std::string FileUrl(const std::string& absolutePath);

  private:
    static Routine Run(std::function<void(const std::string&)> done);
};

}  // namespace bivio
