/*
 * Turns records into bytes and back, and picks which bytes a typed read uses: the loaded data if
 * it can be read, otherwise the template.
 */
#include "services/back_end/AbstractBackEndService.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/ObjectStream.h"

namespace dustline {

std::string AbstractBackEndService::ToByteArray(const Serializable& record) {
    return ObjectStream::Write(record.ToGraph());
}

ObjectGraph AbstractBackEndService::FromByteArray(std::string_view bytes, const ClassList& classes) {
    try {
        return ObjectStream::Read(bytes, classes);
    } catch (const std::exception& error) {
        throw Error("Keep backing fields! {}", error.what());
    }
}

void AbstractBackEndService::RaiseNotConnected() { throw Error("Not Connected!"); }

void AbstractBackEndService::RequireTemplate() const {
    // The connection is tested first, so an unconnected caller without a template gets "Not
    // Connected!".
    if (!connected_) RaiseNotConnected();
    if (!templateData_) throw Error("You have to set template data first!");
}

void AbstractBackEndService::SetTemplate(const Serializable& record) { templateData_ = ToByteArray(record); }

std::string AbstractBackEndService::Filename() const { return Application::PackageId(); }

std::unique_ptr<Serializable> AbstractBackEndService::GetRecord(const RecordReader& reader) {
    RequireTemplate();
    // Loaded data with neither bytes nor a reason counts as a save not yet written: the template
    // is used and nothing is marked lost.
    if (tempData_ && (!tempData_->bytes.empty() || !tempData_->unreadable.empty())) {
        try {
            // Thrown only to reach the handler below, so both kinds of unreadable data are logged
            // and marked alike.
            if (!tempData_->unreadable.empty()) throw Error("Keep backing fields! {}", tempData_->unreadable);
            return reader.build(FromByteArray(tempData_->bytes, reader.classes));
        } catch (const std::exception& error) {
            Log::Error("AbstractBackEndService::GetData > Data Lost. {}", error.what());
            lostData_ = true;
        }
    }
    // Outside the try block, so an unreadable template raises to the caller.
    return reader.build(FromByteArray(*templateData_, reader.classes));
}

}  // namespace dustline
