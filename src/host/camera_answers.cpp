// The camera and the photo gallery. Every picture is a colour gradient of the size asked for.

#include "engine/assets/picture.h"
#include "host/families.h"
#include "host/stand_in_host.h"
#include "support/files.h"
#include "support/paths.h"

namespace Host {
namespace {

Engine::Picture Gradient(int width, int height) {
    Engine::Picture picture = Engine::Picture::Blank(width, height);
    auto pixel = picture.pixels.begin();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (const int channel : {255 * x / width, 255 * y / height, 160, 255})
                *pixel++ = static_cast<uint8_t>(channel);
        }
    }
    return picture;
}

// "success", or why there is no picture.
std::string TakePicture(const std::string& path, int width, int height) {
    try {
        Support::ReplaceFile(path, Engine::EncodePng(Gradient(width, height)));
        return "success";
    } catch (const std::exception& error) {
        return error.what();
    }
}

}  // namespace

void AddCameraAnswers(StandInHost& host) {
    const auto activity = Engine::HostObject::Activity();
    host.Add(activity, "startWebcamService", [&host](const Call& call) {
        const std::string path = Support::JoinChecked(call.Text(1), call.Text(2));
        host.AnswerLater("camera", "WebcamProxy",
                         [path, width = call.Int(3), height = call.Int(4)](bool succeed) {
                             return StandInHost::Message{
                                 "MessageArrive", succeed ? TakePicture(path, width, height) : "cancel"};
                         });
        return Engine::HostValue();
    });
    host.Add(activity, "getWebCamUsePickMedia", [](const Call&) { return false; });
    host.Accept(activity, {"setWebCamLogState"});
}

}  // namespace Host
