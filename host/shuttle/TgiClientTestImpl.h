// The host stand-in used when the command line names no host endpoint. It
// answers every TGI operation at once, most with a fixed value of the
// result's kind, and the model-parameter operations from a store that the
// program's own pages fill the first time the parameter list is asked for.
// Pushing to it and reading back therefore gives the pages' values.
#pragma once

#include "host/shuttle/ShuttleTgi.h"
#include "host/tgi/Tgiclient.h"

#include "soapStub.h"

#include <string>

class TheFrame;

// The fixed answers by result kind: "" for a text, 999 for an integer, false,
// the empty list, and a generator run that is done without a message.
class TgiClientFixedAnswers : public Tgiclient {
public:
    TGI_STANDARD_OPERATIONS(TGI_DECLARE_OVERRIDE)
    TGI_EXTENSION_OPERATIONS(TGI_DECLARE_OVERRIDE)
};

class TgiClientTestImpl : public TgiClientFixedAnswers {
public:
    // The endpoint is ignored; nothing is exchanged with anybody, neither
    // here nor at destruction.
    explicit TgiClientTestImpl(const std::string& url);
    ~TgiClientTestImpl() override;

    std::string getAddressSpaceRange(const std::string& addressSpaceID) override;
    int getModelParameterDataType(const std::string& parameterID) override;
    // Both arguments are ignored: the list of every stored parameter.
    TgiStringList getComponentModelParameterIDs(const std::string& componentID, const std::string& usageType) override;
    std::string getValue(const std::string& elementID) override;
    // Every attribute asked for is the parameter's name.
    std::string getValueAttribute(const std::string& elementID, const std::string& attrName) override;
    bool setValue(const std::string& elementID, const std::string& value) override;

    ShuttleTgi* mpStore;

private:
    int IndexOfId(const std::string& elementID) const;
};

Tgiclient* NewTgiClientTestImpl(const std::string& url);

// The empty list (a null handle).
TgiStringList TgiEmptyList();

// The parameter ids the test host hands out. Unlike the SOAP client's lists
// it owns its items. It is built once per run: from then on it is returned
// unchanged, even when built with no items.
class TgiTestIdList : public soapStringArrayType {
public:
    TgiTestIdList() = default;
    ~TgiTestIdList() override;
    TgiTestIdList(const TgiTestIdList&) = delete;
    TgiTestIdList& operator=(const TgiTestIdList&) = delete;

    // On the first call: has the pages publish their parameters to the test
    // host and takes one id per stored parameter.
    TgiTestIdList* Build();
    // Frees the items and the array; the list counts as not built again.
    void Clear();
    bool IsBuilt() const { return mbBuilt; }

private:
    bool mbBuilt = false;
};

// The test host's model parameters (ids Id0 upwards) and its id list; both
// outlive the test host itself.
extern ShuttleTgi gTgiTestStore;
extern TgiTestIdList gTgiTestIdList;

// Saves the parameters of every registered page, in registry order, into a
// fresh shuttle and publishes them to the test host.
void PublishPagesToTestHost();

int TgiClientTestImplVersion();

// Test-menu command: the test host's store to the "shuttle" trace.
void LogTgiData();

// Registers "Log: Tgi Data" in the Test menu.
void TgiTestModuleHook(TheFrame* frame, int phase);

// For tests, which run many cases in one process: deletes the client and
// empties the test host's store and id list, as at the start of a run.
void ResetTgiTestHost();
