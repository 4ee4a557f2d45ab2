#pragma once

#include <optional>
#include <string>

#include "frame/events/GameEvent.h"
#include "mvc/Dispatcher.h"
#include "mvc/Injection.h"
#include "services/back_end/IBackEndService.h"

namespace dustline {

/// What every back end shares: the template and the loaded bytes, the connected flag, and the typed read that falls
/// back to the template when the loaded bytes are unreadable. Use out of order raises "Not Connected!" or "You have
/// to set template data first!".
class AbstractBackEndService : public IBackEndService, public Injectable {
public:
    std::unique_ptr<Serializable> GetRecord(const RecordReader& reader) override;
    void SetTemplate(const Serializable& record) override;
    bool Connected() const override { return connected_; }
    std::string Filename() const override;

    /// The record's bytes in the binary object stream; an error of the writer goes on unchanged.
    static std::string ToByteArray(const Serializable& record);
    /// One object graph from the bytes; any error becomes one whose message begins "Keep backing fields! ".
    static ObjectGraph FromByteArray(std::string_view bytes, const ClassList& classes);

protected:
    Inject<Dispatcher> dispatcher{this};

    void Send(BackEndEvent event) { dispatcher->Dispatch(event); }
    [[noreturn]] static void RaiseNotConnected();
    /// Raises unless connected, and then unless a template is set.
    void RequireTemplate() const;

    /// The loaded data: bytes, or a reason why none could be had from the store.
    struct Loaded {
        std::string bytes;
        std::string unreadable;  // not empty: the stored data could not be taken as bytes, for this reason
    };

    std::optional<std::string> templateData_;
    std::optional<Loaded> tempData_;
    bool connected_ = false;
    /// The loaded data turned out to be unreadable, and has not been saved over since.
    bool lostData_ = false;
};

}  // namespace dustline
