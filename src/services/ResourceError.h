// A resource the app needs is not there: "Missing Resource " followed by the path.
#pragma once

#include <stdexcept>
#include <string>

namespace bivio {

class ResourceError : public std::runtime_error {
  public:
    explicit ResourceError(const std::string& path)
        : std::runtime_error("Missing Resource " + path), path(path) {}
    const std::string& Path() const { return path; }

  private:
    std::string path;
};

}  // namespace bivio
