// Makes file permissions hold for the calling thread while alive, also when the tests run as
// root: the thread's effective capabilities (which let root write read-only files and
// folders) are cleared, and given back at the end of the scope.
#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace bivio::test {

class WithoutPrivileges {
  public:
    WithoutPrivileges() {
        if (syscall(SYS_capget, &header, saved) != 0) return;
        __user_cap_data_struct cleared[2] = {saved[0], saved[1]};
        cleared[0].effective = cleared[1].effective = 0;
        dropped = syscall(SYS_capset, &header, cleared) == 0;
    }
    ~WithoutPrivileges() {
        if (dropped) syscall(SYS_capset, &header, saved);
    }
    WithoutPrivileges(const WithoutPrivileges&) = delete;
    WithoutPrivileges& operator=(const WithoutPrivileges&) = delete;

  private:
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
    bool dropped = false;
};

}  // namespace bivio::test
