#pragma once
// Turns uncaught errors into the crash cover. Every error is logged; the first of a run also sends
// the analytics event "exception" (through the hook the entry installs once the model can send it)
// and covers the stage with a dark touch-blocking quad and the crash popup. An error raised while
// the cover is being put up, or by the cover itself later, is only logged, so reporting never
// recurses. The application entry owns the one reporter.
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

namespace pf {
class Stage;
}
class PopupException;

class ExceptionReporter {
public:
    // Sends one analytics event; left empty until the model's analytics exists.
    using EventHook = std::function<void(const std::string& name, const nlohmann::ordered_json& properties)>;

    // The developer's source-folder prefix, removed from the location part of reports.
    static std::string sourcePrefix;

    // The report text of an error: its number, its message and where it surfaced.
    static std::string reportText(int errorId, const std::string& message, const std::string& where);
    // The properties of the "exception" event for a report text.
    static nlohmann::ordered_json exceptionProperties(const std::string& text);

    void setEventHook(EventHook hook) { eventHook_ = std::move(hook); }
    // The stage to cover; without one the popup is built but not shown.
    void setStage(pf::Stage* stage) { stage_ = stage; }

    void showExceptionPopup(const std::string& text);

    bool firstException = true;
    std::shared_ptr<PopupException> popup;

private:
    EventHook eventHook_;
    pf::Stage* stage_ = nullptr;
    bool reporting_ = false;
};
