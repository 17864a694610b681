/*
 * Turns a table row describing an operation, plus its arguments, into a signed form POST whose
 * decoded reply reaches a typed callback. A `run` overload wraps the caller's success callback in
 * a reply adapter, then `send` checks the arguments, builds the form and picks the signing scheme
 * and URL by service. The form requests built here meet in `postForm`, which ties both callbacks
 * to the session current at that moment unless told otherwise. A refused call takes a separate
 * route through `failWithoutSending` and never reaches the HTTP layer.
 */
#include "Categories/Network/KAVOEngine.h"

#include <cassert>
#include <utility>

#include "Categories/Network/ServiceOperation.h"
#include "Categories/Network/SessionGate.h"
#include "Categories/Network/Sign.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Http/FormEncoding.h"

namespace {

constexpr char imPathPrefix[] = "/imserver/";
constexpr char engineErrorDomain[] = "KAVOEngine";

}  // namespace

KAVOEngine& KAVOEngine::shareManager() {
    // A function-local static, so the worker thread is joined when the process exits.
    static KAVOEngine engine;
    return engine;
}

KAVOEngine::KAVOEngine() {
    setTimeoutInterval(std::chrono::seconds(30));
    setAcceptableContentTypes({"text/plain", "text/html", "application/json"});
}

// Stops at the first unmet requirement, so `failure` is queued at most once per call. With the
// second and third of three missing, only the second is reported.
bool KAVOEngine::requireArguments(std::initializer_list<Requirement> requirements, const Failure& failure) {
    for (const auto& requirement : requirements) {
        if (!requirement.present) {
            refuse(requirement.condition, failure);
            return false;
        }
    }
    return true;
}

KAVOEngine::Task KAVOEngine::refuse(const char* condition, const Failure& failure) {
    return failWithoutSending(std::string("Invalid parameter not satisfying: ") + condition, failure);
}

KAVOEngine::Task KAVOEngine::failWithoutSending(const std::string& report, const Failure& failure) {
    logLine(report);
    // The caller still hears back, on a later turn like any reply, so no command waits forever.
    dispatchMain([failure = whileSessionStands(failure),
                  error = HttpError{engineErrorDomain, HttpErrorCode::Cancelled, report}] {
        if (failure) failure(0, error);
    });
    return nullptr;
}

KAVOEngine::ReplyHandler KAVOEngine::itemReply(const ReplyEnvelope& envelope, ItemSuccess success) {
    // The capture copies the envelope itself although the parameter is a reference, because the
    // reply arrives after this call has returned.
    return [envelope, success = std::move(success)](int status, const Value& reply) {
        if (!success) return;
        auto contents = readEnvelope(reply, envelope);
        // The message and payload are passed by reference into the local `contents`, so a callback
        // that needs them later must copy them.
        success(status, contents.resultCode, contents.message, contents.payload);
    };
}

KAVOEngine::ReplyHandler KAVOEngine::listReply(const ReplyEnvelope& envelope, ListSuccess success) {
    return [envelope, success = std::move(success)](int status, const Value& reply) {
        if (!success) return;
        auto contents = readEnvelope(reply, envelope);
        success(status, contents.resultCode, contents.message, contents.count, contents.payload);
    };
}

KAVOEngine::ReplyHandler KAVOEngine::statusReply(const ReplyEnvelope& envelope, StatusSuccess success) {
    return [envelope, success = std::move(success)](int status, const Value& reply) {
        if (!success) return;
        auto contents = readEnvelope(reply, envelope);
        success(status, contents.resultCode, contents.message);
    };
}

std::string KAVOEngine::serviceURL(const std::string& service) {
    return Bundle::main().stringForInfoDictionaryKey("KAVOServiceURLs." + service);
}

KAVOEngine::Task KAVOEngine::dataTaskWithRequest(HttpRequest request,
                                                 std::function<void(HttpResponse response)> completion) {
    // The base class must be named here: an unqualified call would find this same method and
    // recurse.
    return HttpSessionManager::dataTaskWithRequest(std::move(request),
                                                   whileSessionStands(std::move(completion)));
}

KAVOEngine::Task KAVOEngine::postForm(const std::string& url, const Fields& fields, ReplyHandler onReply,
                                      Failure failure, bool forAnAccount) {
    if (!forAnAccount) return POST(url, fields, std::move(onReply), std::move(failure));
    return POST(url, fields, whileSessionStands(std::move(onReply)), whileSessionStands(std::move(failure)));
}

KAVOEngine::Task KAVOEngine::postAccount(const std::string& method, Fields fields,
                                         const std::vector<std::string>& signedValues, ReplyHandler onReply,
                                         Failure failure) {
    // One guid goes into both the form and the signature; generating a second one for either would
    // make them disagree.
    std::string guid = Sign::createUUIDString();
    fields["method"] = method;
    fields["appid"] = accountApplicationId;
    fields["guid"] = guid;
    fields["sign"] = Sign::accountSignature(method, guid, signedValues);
    return postForm(serviceURL("account") + accountPath, fields, std::move(onReply), std::move(failure));
}

Fields KAVOEngine::courseForm(const std::string& method, Fields fields) {
    fields["method"] = method;
    fields["appid"] = courseApplicationId;
    // Signing comes last so that "method" and "appid" are among the fields handed to the signer.
    return Sign::creatParametersSignDictionary(fields);
}

KAVOEngine::Task KAVOEngine::postCourse(const std::string& path, const std::string& method, Fields fields,
                                        ReplyHandler onReply, Failure failure) {
    // The base URL and `path` are joined with no separator, so the slash between them must come
    // from one of the two.
    return postForm(serviceURL("course") + path, courseForm(method, std::move(fields)), std::move(onReply),
                    std::move(failure));
}

// The callback's parameter count selects the overload: four for an item, five for a list with its
// count, three for a bare status.
KAVOEngine::Task KAVOEngine::run(const ServiceOperation& operation, Arguments arguments, ItemSuccess success,
                                 Failure failure) {
    return send(operation, arguments, itemReply(operation.envelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::run(const ServiceOperation& operation, Arguments arguments, ListSuccess success,
                                 Failure failure) {
    return send(operation, arguments, listReply(operation.envelope, std::move(success)), std::move(failure));
}

KAVOEngine::Task KAVOEngine::run(const ServiceOperation& operation, Arguments arguments,
                                 StatusSuccess success, Failure failure) {
    return send(operation, arguments, statusReply(operation.envelope, std::move(success)),
                std::move(failure));
}

// `arguments` is an initializer list whose elements die with the caller's full expression, so
// everything needed from it is read before returning and no callback may capture it.
KAVOEngine::Task KAVOEngine::send(const ServiceOperation& operation, Arguments arguments,
                                  ReplyHandler onReply, Failure failure) {
    if (const char* missing = operation.firstMissing(arguments)) return refuse(missing, failure);
    // Only the final return passes `forAnAccount` on; the course and account branches use the
    // default of true. A row with false in one of those would silently stay bound to the session,
    // which this catches in builds with assertions enabled.
    assert(operation.forAnAccount || operation.service == ServiceOperation::Service::IM ||
           operation.service == ServiceOperation::Service::SignedIM);
    Fields fields = operation.form(arguments);
    switch (operation.service) {
        case ServiceOperation::Service::Course:
            return postCourse(operation.path, operation.method, std::move(fields), std::move(onReply),
                              std::move(failure));
        case ServiceOperation::Service::LoggedCourse: {
            // The signed form is kept in a variable so that the logged text and the posted request
            // come from the same fields.
            Fields form = courseForm(operation.method, std::move(fields));
            logLine(std::string(operation.method) + " " + formURLEncodedBody(form));
            return postForm(serviceURL("course") + operation.path, form, std::move(onReply),
                            std::move(failure));
        }
        case ServiceOperation::Service::Account:
            // The signed values are taken from `arguments`, not from `fields`, so moving `fields`
            // in the same call does not affect them.
            return postAccount(operation.method, std::move(fields), operation.signedValues(arguments),
                               std::move(onReply), std::move(failure));
        case ServiceOperation::Service::SignedIM:
            // Uses the same signer as the course form but adds no "method" or "appid"; the
            // operation is identified by its path in the URL.
            fields = Sign::creatParametersSignDictionary(fields);
            break;
        case ServiceOperation::Service::IM:
            break;
    }
    // Both IM kinds end here. The prefix supplies the slashes on both sides, so a base of "B" and
    // a path of "x" give "B/imserver/x".
    return postForm(serviceURL("imserver") + imPathPrefix + operation.path, fields, std::move(onReply),
                    std::move(failure), operation.forAnAccount);
}
