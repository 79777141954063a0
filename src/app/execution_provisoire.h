#pragma once

#include <filesystem>

namespace velorne {

// Qt looks for its runtime folder when a GUI application starts, and without XDG_RUNTIME_DIR it
// warns on stderr and creates one in the temporary folder. While this object lives, an unset
// XDG_RUNTIME_DIR names a private folder of its own, which it removes at the end: a command
// leaves nothing behind but its output. The folder, "velorne-PID-XXXXXX", stays locked while
// the process runs, so that the folders of killed runs are removed by the next one.
class ExecutionProvisoire {
public:
    ExecutionProvisoire();
    ~ExecutionProvisoire();
    ExecutionProvisoire(const ExecutionProvisoire&) = delete;
    ExecutionProvisoire& operator=(const ExecutionProvisoire&) = delete;

private:
    std::filesystem::path dossier_;
    int verrou_ = -1;
};

// Removes from dossier the runtime folders that runs no longer alive left there.
void NettoyerExecutionsProvisoires(const std::filesystem::path& dossier);

} // namespace velorne
