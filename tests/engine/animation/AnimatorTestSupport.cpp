/*
 * Implements a journal behind one function-local static, so behaviours of different instances
 * append to the same list and their entries show the order of callbacks across them.
 */
#include "engine/animation/AnimatorTestSupport.h"

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/StateMachineBehaviourRegistry.h"

namespace fern::engine::testing {

std::vector<std::string>& BehaviourJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void JournalBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {
    // Counts for this instance only, while the journal line is shared.
    ++visits;
    BehaviourJournal().push_back(label + ".Enter");
}
void JournalBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {
    BehaviourJournal().push_back(label + ".Update");
}
void JournalBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {
    BehaviourJournal().push_back(label + ".Exit");
}

FERN_STATE_BEHAVIOUR_IMPL(JournalBehaviour)

} // namespace fern::engine::testing
