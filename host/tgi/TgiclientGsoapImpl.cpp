#include "host/tgi/TgiclientGsoapImpl.h"

#include "soapH.h"

#include <climits>
#include <sstream>

const std::string gTgiApiVersion = "1.4";

namespace {

const std::string& Wire(struct soap*, const std::string& text) { return text; }
bool Wire(struct soap*, bool value) { return value; }

// A list argument becomes an encoded array owned by the context.
soapStringArrayType* Wire(struct soap* soap, const std::vector<std::string>& items)
{
    soapStringArrayType* array = soap_new_soapStringArrayType(soap);
    array->__size = static_cast<int>(items.size());
    // Never null, even for no items: the runtime writes the arrayType (with
    // its count 0) only for an array that has an item block.
    array->__ptr = static_cast<std::string**>(soap_malloc(soap, (items.size() + 1) * sizeof(std::string*)));
    for (std::size_t i = 0; i < items.size(); ++i) {
        array->__ptr[i] = soap_new_std__string(soap);
        *array->__ptr[i] = items[i];
    }
    return array;
}

// The runtime resets the holder once the request is out and fills it from
// the reply; a request that cannot be sent leaves the holder's start value.
template <typename Holder, typename Call, typename... Args>
int Send(struct soap* soap, const std::string& endpoint, Holder& holder, Call call, const Args&... args)
{
    return call(soap, endpoint.c_str(), "", Wire(soap, args)..., holder);
}

template <typename Call, typename... Args>
std::string CallText(struct soap* soap, const std::string& endpoint, Call call, const Args&... args)
{
    std::string holder;
    Send(soap, endpoint, holder, call, args...);
    return holder;
}

template <typename Call, typename... Args>
std::string CallEndianness(struct soap* soap, const std::string& endpoint, Call call, const Args&... args)
{
    std::string holder = "little";
    Send(soap, endpoint, holder, call, args...);
    return holder;
}

template <typename Call, typename... Args>
int CallInt(struct soap* soap, const std::string& endpoint, Call call, const Args&... args)
{
    return TgiStringToInt(CallText(soap, endpoint, call, args...));
}

// The host answers with the data type's name; the interface has an integer,
// so it reports whether the host named one (1) or not (0).
template <typename Call, typename... Args>
int CallDataType(struct soap* soap, const std::string& endpoint, Call call, const Args&... args)
{
    return CallText(soap, endpoint, call, args...).empty() ? 0 : 1;
}

template <typename Call, typename... Args>
bool CallBool(struct soap* soap, const std::string& endpoint, Call call, const Args&... args)
{
    bool holder = false;
    Send(soap, endpoint, holder, call, args...);
    return holder;
}

template <typename Call, typename... Args>
TgiStringList CallList(struct soap* soap, const std::string& endpoint, Call call, const Args&... args)
{
    soapStringArrayType* holder = soap_new_soapStringArrayType(soap);
    Send(soap, endpoint, holder, call, args...);
    return holder->__ptr && holder->__size > 0 ? TgiStringList(holder) : TgiStringList();
}

std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

TgiclientGsoapImpl::TgiclientGsoapImpl(const std::string& url) : mpSoap(nullptr), msEndpoint(url)
{
    // Texts are UTF-8 bytes throughout the program: pass them through as they are.
    mpSoap = soap_new1(SOAP_C_UTFSTRING);
#ifdef MSG_NOSIGNAL
    // A host that hangs up while a request is being written would otherwise
    // end the whole program with SIGPIPE; the write fails like any other.
    mpSoap->socket_flags = MSG_NOSIGNAL;
#endif
    bool status = false;
    soap_call_ns2__init(mpSoap, msEndpoint.c_str(), "", gTgiApiVersion, ns2__failureMode__fail, std::string(), status);
}

TgiclientGsoapImpl::~TgiclientGsoapImpl()
{
    std::string status;
    soap_call_ns2__end(mpSoap, msEndpoint.c_str(), "", std::string(), std::string(), status);
    soap_destroy(mpSoap);
    soap_end(mpSoap);
    soap_free(mpSoap);
}

#define TGI_UNPAREN(...) __VA_ARGS__
#define TGI_DEFINE_STANDARD(kind, name, params, args) \
    TGI_RESULT_##kind TgiclientGsoapImpl::name params \
    { \
        return Call##kind(mpSoap, msEndpoint, soap_call_ns2__##name, TGI_UNPAREN args); \
    }
TGI_STANDARD_OPERATIONS(TGI_DEFINE_STANDARD)
#undef TGI_DEFINE_STANDARD

// Reports the exchange itself: 0 when the host answered, the integer
// no-answer value when it did not. The reply's own text says nothing more.
int TgiclientGsoapImpl::hvkTGIExtaddFile(const std::string& fileName, const std::string& filePath, const std::string& fileSet)
{
    std::string ignored;
    return Send(mpSoap, msEndpoint, ignored, soap_call_ns4__hvkTGIExtaddFile, fileName, filePath, fileSet) == SOAP_OK
               ? 0
               : INT_MAX;
}

GeneratorResult TgiclientGsoapImpl::hvkTGIExtinvokeGenerator(const Vlnv& vlnvID, const std::vector<std::pair<std::string, std::string>>& params)
{
    std::ostringstream vlnvText;
    WriteVlnvId(vlnvText, vlnvID);
    std::string paramsText;
    for (const auto& param : params)
        paramsText += param.first + ";" + param.second + ";";

    GeneratorResult result;
    result.msMessage = CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtinvokeGenerator, vlnvText.str(), paramsText);
    std::string lower = LowerAscii(result.msMessage);
    result.miStatus = lower.compare(0, 7, "warning") == 0 ? 2 : lower.compare(0, 5, "error") == 0 ? 3 : 1;
    return result;
}

std::string TgiclientGsoapImpl::hvkTGIExtGetPortTiedAttribute(const std::string& port_id)
{
    return CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtGetPortTiedAttribute, port_id);
}

// These two report the exchange itself, not the reply's text.
bool TgiclientGsoapImpl::hvkTGIExtRenameTopLevelPort(const std::string& port_id, const std::string& sName)
{
    std::string ignored;
    return Send(mpSoap, msEndpoint, ignored, soap_call_ns4__hvkTGIExtRenameTopLevelPort, port_id, sName) == SOAP_OK;
}

bool TgiclientGsoapImpl::hvkTGIExtRemoveTopLevelPort(const std::string& port_id)
{
    std::string ignored;
    return Send(mpSoap, msEndpoint, ignored, soap_call_ns4__hvkTGIExtRemoveTopLevelPort, port_id) == SOAP_OK;
}

std::string TgiclientGsoapImpl::hvkTGIExtGetConnAdHocConnectionId(const std::string& port_id)
{
    return CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtGetConnAdHocConnectionId, port_id);
}

bool TgiclientGsoapImpl::hvkTGIExtGetInstanceControl(const std::string& component_id, const std::string& sControlType)
{
    return CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtGetInstanceControl, component_id, sControlType) == "true";
}

bool TgiclientGsoapImpl::hvkTGIExtSetInstanceControl(const std::string& component_id, const std::string& sControlType, bool bValue)
{
    return CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtSetInstanceControl, component_id, sControlType, bValue) == "true";
}

// The host answers with one ";"-separated text; the client hands it out as
// a list like any other, kept in the context.
TgiStringList TgiclientGsoapImpl::hvkTGIExtGetSubsystemInstanceIds(const std::string& instance_id)
{
    std::vector<std::string> items;
    TgiSplit(CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtGetSubsystemInstanceIds, instance_id), ";", items);
    return TgiStringList(Wire(mpSoap, items));
}

bool TgiclientGsoapImpl::hvkTGIExtReconcileInstance(const std::string& instance_id)
{
    return CallText(mpSoap, msEndpoint, soap_call_ns4__hvkTGIExtReconcileInstance, instance_id) == "true";
}

Tgiclient* NewTgiclientGsoapImpl(const std::string& url)
{
    return new TgiclientGsoapImpl(url);
}

int TgiclientGsoapImplVersion()
{
    return 301;
}

ArgMap ArgMapParse(int argc, const char* const* argv)
{
    ArgMap map;
    for (int i = 1; i < argc; ++i) {
        std::string key = argv[i];
        key.erase(0, key.find_first_not_of('-'));
        std::string value;
        if (i + 1 < argc && argv[i + 1][0] != '-')
            value = argv[++i];
        map.emplace(key, value);
    }
    return map;
}

std::string ArgMapGet(const ArgMap& map, const std::string& key)
{
    ArgMap::const_iterator found = map.find(key);
    return found == map.end() ? std::string() : found->second;
}
