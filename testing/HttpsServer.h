// A real HTTPS server on 127.0.0.1 for the web tests, started by the test itself: Python's
// http.server wrapped in ssl (testing/https_server.py) on a certificate for 127.0.0.1
// that a test authority made with openssl signed. `CaFile` is that authority, to hand to the
// web client; `OtherCaFile` is an authority that signed nothing the server shows. The server
// serves the files of `root` and ends with this object (or by itself after two minutes).
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testing/Spawn.h"

// Sets up an HTTPS server in its constructor, in a fixed order: a private temporary folder, the
// certificates, the Python process, then a wait for the port. The server reports its port through
// a file in that folder, so `port` doubles as the sign that everything worked. A step that fails
// leaves it at 0, and a test should ask `Running` before it uses `Url`. The destructor undoes the
// steps: it stops the process first and removes the folder after.
extern char** environ;

namespace bivio::test {

class HttpsServer {
  public:
    HttpsServer() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bivio-https-XXXXXX");
        // mkdtemp fills in the X characters in place, hence the writable buffer. On failure `dir`
        // stays empty, which tells the destructor that there is nothing to remove.
        if (!mkdtemp(pattern.data())) return;
        dir = pattern;
        // The served folder sits one level below the keys and the port file, so these are not
        // among the files it holds.
        root = dir / "root";
        std::filesystem::create_directories(root);
        if (!MakeCertificates()) return;
        std::string script = std::string(BIVIO_TESTING_DIR) + "/https_server.py";
        std::vector<std::string> args = {"python3",
                                         script,
                                         root.string(),
                                         (dir / "server.pem").string(),
                                         (dir / "server.key").string(),
                                         (dir / "port").string(),
                                         "120"};
        // The pointers lead into the strings of `args`, which must stay unchanged until the spawn
        // call; the list has to end in a null pointer.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // A failed spawn gives no usable pid, so it goes back to 0 and both the wait below and the
        // destructor skip the process.
        if (posix_spawnp(&pid, "python3", nullptr, nullptr, argv.data(), environ) != 0) pid = 0;
        // Waits for the port, ten seconds at most.
        for (int i = 0; pid && i < 1000 && port == 0; ++i) {
            // The file is opened afresh on each try. While it is missing or empty the read fails,
            // `port` stays 0 and the loop sleeps 10 ms; 1000 tries make the ten seconds.
            std::ifstream in(dir / "port");
            if (!(in >> port)) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~HttpsServer() {
        // The guard matters because kill with pid 0 would signal the test's whole process group.
        // waitpid then reaps the child, so its files go only after it has ended.
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
        // With an error code, a failed removal doesn't throw out of the destructor.
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    // A copy would stop the same process and delete the same folder a second time.
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    bool Running() const { return port != 0; }
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(port) + path;
    }
    std::string CaFile() const { return (dir / "ca.pem").string(); }
    std::string OtherCaFile() const { return (dir / "other-ca.pem").string(); }

    // Serves `content` at "/" + name from now on.
    void Write(const std::string& name, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the content is complete
        // before the rename puts it in place in one step. A request meets the old file or the new
        // one, not half of one.
        std::ofstream(root / (name + ".tmp"), std::ios::binary) << content;
        std::filesystem::rename(root / (name + ".tmp"), root / name);
    }

    std::filesystem::path dir, root;

  private:
    bool Openssl(std::vector<std::string> args) const {
        args.insert(args.begin(), "openssl");
        return SpawnAndCapture(args).status == 0;
    }
    bool MakeCertificates() const {
        auto p = [&](const char* name) { return (dir / name).string(); };
        // Clients match an address against the IP entry of subjectAltName, so the common name
        // alone would not do.
        std::ofstream(dir / "ext.cnf") << "subjectAltName=IP:127.0.0.1,DNS:localhost\n"
                                       << "basicConstraints=CA:FALSE\n";
        // -nodes leaves the key without a passphrase; otherwise openssl would stop to ask for one.
        const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt",
                                             "ec_paramgen_curve:prime256v1", "-nodes"};
        // Makes a key and a self-signed certificate that is allowed to sign others.
        auto authority = [&](const char* key, const char* cert, const char* name) {
            std::vector<std::string> a = {"req", "-x509"};
            a.insert(a.end(), ec.begin(), ec.end());
            a.insert(a.end(),
                     {"-keyout", p(key), "-out", p(cert), "-days", "2", "-subj",
                      std::string("/CN=") + name, "-addext", "basicConstraints=critical,CA:TRUE",
                      "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
            return Openssl(a);
        };
        std::vector<std::string> request = {"req"};
        request.insert(request.end(), ec.begin(), ec.end());
        request.insert(request.end(), {"-keyout", p("server.key"), "-out", p("server.csr"), "-subj",
                                       "/CN=127.0.0.1"});
        // The order counts: signing needs the first authority's key and the request, and && stops
        // at the first failure.
        return authority("ca.key", "ca.pem", "bivio test authority") &&
               authority("other-ca.key", "other-ca.pem", "another authority") && Openssl(request) &&
               Openssl({"x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey",
                        p("ca.key"), "-CAcreateserial", "-out", p("server.pem"), "-days", "2",
                        "-extfile", p("ext.cnf")});
    }

    pid_t pid = 0;
    int port = 0;
};

}  // namespace bivio::test
