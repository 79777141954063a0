#pragma once

#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace velorne::test {

// A named pipe with a writer waiting in a thread: whoever opens the pipe for reading gets it
// and then an end of file, instead of waiting for ever, and `lu()` tells it happened.
class TubeNomme {
public:
    explicit TubeNomme(std::string chemin) : chemin_(std::move(chemin)) {
        cree_ = ::mkfifo(chemin_.c_str(), 0600) == 0;
        if (cree_) {
            ecrivain_ = std::thread([this] {
                const int fd = ::open(chemin_.c_str(), O_WRONLY);
                lu_ = true;
                if (fd >= 0) {
                    ::close(fd);
                }
            });
        }
    }
    ~TubeNomme() {
        if (ecrivain_.joinable()) {
            // Releases a writer still waiting.
            const int fd = ::open(chemin_.c_str(), O_RDONLY | O_NONBLOCK);
            ecrivain_.join();
            if (fd >= 0) {
                ::close(fd);
            }
        }
        ::unlink(chemin_.c_str());
    }
    TubeNomme(const TubeNomme&) = delete;
    TubeNomme& operator=(const TubeNomme&) = delete;

    bool cree() const { return cree_; }
    const std::string& chemin() const { return chemin_; }
    // Opened for reading by someone; a reader that reads to the end is always seen.
    bool lu() const { return lu_; }

private:
    std::string chemin_;
    bool cree_ = false;
    std::atomic<bool> lu_{false};
    std::thread ecrivain_;
};

} // namespace velorne::test
