#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace velorne::soak {

// What a session ends with: the whole document as text (elements, sheet, steps, state), to be
// compared with the replay of the same seed.
struct BilanSession {
    std::string empreinte;
    std::int64_t actions = 0;
    std::int64_t enregistrementsVerifies = 0;
    std::int64_t dialogues = 0;
    // After each action: what it did and the document's state, to find where a replay parts.
    std::vector<std::string> trace;
    // The first failed check, with the actions that led to it.
    std::optional<std::string> defaut;
};

// One session: a fresh program folder, context, frame and drawing window with every command
// installed, driven by `nbActions` random user actions drawn from `graine`. After every save
// the file is read back and compared with the document.
BilanSession JouerSession(std::uint64_t graine, std::int64_t nbActions, bool bavard);

} // namespace velorne::soak
