/*
 * Builds the text of an error report, derives the event properties from it and puts up the crash
 * popup. The hook and the stage need to be set before the first error, since that error uses up
 * the one event and popup even when either is absent.
 */
#include "engine/utils/ExceptionReporter.h"

#include "PopupException.h"
#include "engine/Logger.h"
#include "engine/utils/Tools.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/DeviceCapabilities.h"

std::string ExceptionReporter::sourcePrefix;

std::string ExceptionReporter::reportText(int errorId, const std::string& message, const std::string& where) {
    std::string stack = where;
    if (!sourcePrefix.empty()) {
        // The search resumes at the same position because erasing moves the following text there.
        // An empty prefix would match forever, hence the test above.
        for (size_t at = stack.find(sourcePrefix); at != std::string::npos; at = stack.find(sourcePrefix, at)) {
            stack.erase(at, sourcePrefix.size());
        }
    }
    return std::to_string(errorId) + " " + message + " " + stack;
}

nlohmann::ordered_json ExceptionReporter::exceptionProperties(const std::string& text) {
    // Cuts a window of up to 250 bytes. A text of 600 bytes gives bytes 250 to 499, then 500 to
    // 599, then an empty string.
    auto part = [&text](size_t from) { return from < text.size() ? text.substr(from, 250) : std::string(); };
    nlohmann::ordered_json p;
    p["error"] = text;
    p["error_more"] = part(250);
    p["error_more2"] = part(500);
    p["error_more3"] = part(750);
    p["screenResolution"] = std::to_string(pf::DeviceCapabilities::screenResolutionX()) + " " +
                            std::to_string(pf::DeviceCapabilities::screenResolutionY());
    p["memory"] = double(pf::DeviceCapabilities::totalMemory()) * 9.54e-7;
    return p;
}

void ExceptionReporter::showExceptionPopup(const std::string& text) {
    Logger::log(text);
    if (!firstException || reporting_) return;
    // Both flags change before the hook and the popup run, so an error reported from inside them
    // stops at the test above.
    firstException = false;
    reporting_ = true;
    try {
        // The hook shares the try block with the popup, so a hook that throws also prevents the
        // popup.
        if (eventHook_) eventHook_("exception", exceptionProperties(text));
        popup = std::make_shared<PopupException>();
        if (stage_) {
            auto cover = std::make_shared<pf::Quad>(Tools::SCREEN_WIDTH, Tools::SCREEN_HEIGHT, 0x000000);
            cover->setAlpha(0.4);
            cover->setTouchable(true);
            // The cover goes in before the popup, which is therefore drawn above it and stays
            // reachable by touch.
            stage_->addChild(cover);
            stage_->addChild(popup);
        }
    } catch (const std::exception& e) {
        Logger::log(std::string("The crash popup could not be shown: ") + e.what());
    } catch (...) {
        Logger::log("The crash popup could not be shown");
    }
    reporting_ = false;
}
