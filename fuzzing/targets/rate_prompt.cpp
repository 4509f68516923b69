// The rate prompt's stored state ("ratePrompt.json"), read at a launch and written back. The first
// byte picks the player's answer, should the prompt ask; the rest is the stored text.
#include "FuzzSupport.h"
#include "Storage.h"

#include "platform/runtime/AppStorage.h"
#include "platform/runtime/RatePrompt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    if (size == 0) return 0;
    using Answer = pf::RatePrompt::Answer;
    const Answer answer = data[0] % 3 == 0 ? Answer::Accept : data[0] % 3 == 1 ? Answer::Postpone : Answer::Decline;
    fuzz::freshStorage();
    pf::AppStorage::write(pf::RatePrompt::STATE_FILE, fuzz::text(data + 1, size - 1));
    pf::RatePrompt& prompt = pf::RatePrompt::instance();
    prompt.create("com.fennowick.fuzz", "Rate", "Rate us?", "Yes", "Later", "No", 3, 2, 1);
    prompt.setDialog([answer](const pf::RatePrompt::Texts&, const pf::RatePrompt::AnswerCallback& reply) { reply(answer); });
    prompt.applicationLaunched();
    prompt.applicationLaunched();
    return 0;
}
