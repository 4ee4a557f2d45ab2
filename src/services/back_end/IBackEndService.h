#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/storage/ObjectGraph.h"

namespace dustline {

class Texture;

/// How a record of some class is rebuilt from the bytes that a back end keeps.
struct RecordReader {
    const ClassList& classes;  // the only classes that the stream may hold
    std::function<std::unique_ptr<Serializable>(const ObjectGraph&)> build;
};

/// Keeps the player's progress across launches. It does not look inside the record: it keeps the object graph that it
/// is given as bytes of the binary object stream, and hands back a fresh copy. It reports with `BackEndEvent`s.
class IBackEndService {
public:
    virtual ~IBackEndService() = default;

    virtual void Login() = 0;
    virtual void LoadData() = 0;
    /// A fresh record, which the caller owns, from the loaded data, or from the template when there is none.
    template <class Record>
    std::unique_ptr<Record> GetData() {
        std::unique_ptr<Serializable> record =
            GetRecord({Record::Classes(), [](const ObjectGraph& graph) -> std::unique_ptr<Serializable> {
                           return Record::FromGraph(graph);
                       }});
        return std::unique_ptr<Record>(static_cast<Record*>(record.release()));
    }
    virtual std::unique_ptr<Serializable> GetRecord(const RecordReader& reader) = 0;
    virtual void ShowSaveManager() = 0;
    virtual void SaveGame(const Serializable& record) = 0;
    virtual void SaveGame(const Serializable& record, const Texture& icon) = 0;
    /// The default record: a copy of it as it is now.
    virtual void SetTemplate(const Serializable& record) = 0;
    virtual bool Connected() const = 0;
    virtual std::string Username() const = 0;
    virtual std::string Filename() const = 0;
    virtual void Logout() = 0;
    virtual void Clear() = 0;
};

}  // namespace dustline
