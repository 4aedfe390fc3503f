// The TGI client that talks to the host over SOAP (plain HTTP). Its
// constructor opens the conversation (TGI init) and its destructor closes it
// (TGI end); in between, each operation is one request. Every reply stays in
// the client's SOAP context until the client is destroyed, which keeps the
// list results valid without copies.
#pragma once

#include "host/tgi/Tgiclient.h"

#include <map>
#include <string>

struct soap;

extern const std::string gTgiApiVersion;

class TgiclientGsoapImpl : public Tgiclient {
public:
    explicit TgiclientGsoapImpl(const std::string& url);
    ~TgiclientGsoapImpl() override;
    TgiclientGsoapImpl(const TgiclientGsoapImpl&) = delete;
    TgiclientGsoapImpl& operator=(const TgiclientGsoapImpl&) = delete;

    TGI_STANDARD_OPERATIONS(TGI_DECLARE_OVERRIDE)
    TGI_EXTENSION_OPERATIONS(TGI_DECLARE_OVERRIDE)

private:
    struct soap* mpSoap;
    std::string msEndpoint;
};

Tgiclient* NewTgiclientGsoapImpl(const std::string& url);

int TgiclientGsoapImplVersion();

// Options given as "-key value" pairs after the program path; a key whose
// next argument starts with "-" gets the empty text, and the first
// occurrence of a key wins.
typedef std::map<std::string, std::string> ArgMap;
ArgMap ArgMapParse(int argc, const char* const* argv);
std::string ArgMapGet(const ArgMap& map, const std::string& key);
