#include "services/back_end/TestBackEndService.h"

#include "engine/core/Log.h"

namespace dustline {

void TestBackEndService::Login() {
    connected = true;
    dispatcher_->Dispatch(BackEndEvent::LoggedIn);
    dispatcher_->Dispatch(BackEndEvent::DataReady);
}

std::unique_ptr<Serializable> TestBackEndService::GetRecord(const RecordReader&) {
    throw Error("TestBackEndService::GetData is not implemented");
}

void TestBackEndService::Logout() {
    connected = false;
    dispatcher_->Dispatch(BackEndEvent::Logout);
    dispatcher_->Dispatch(BackEndEvent::DataReady);
}

}  // namespace dustline
