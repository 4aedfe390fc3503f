/*
 * Answers every TGI operation with a fixed value of its result kind, except the model-parameter
 * operations, which work on gTgiTestStore. The first parameter-list request builds gTgiTestIdList.
 * That build has the pages publish their values into the store under ids Id0 upwards and hands out
 * the same ids, so each listed id finds its entry. Both globals outlive any client, and
 * ResetTgiTestHost returns them and the client to their starting state.
 */
#include "host/shuttle/TgiClientTestImpl.h"

#include "framework/app/TheFrame.h"
#include "framework/pages/BasePage.h"

#include <cstdio>

ShuttleTgi gTgiTestStore;
TgiTestIdList gTgiTestIdList;

namespace {

// Declared only, so each result kind an operation uses needs a specialization below, or the fixed
// definitions cannot link.
template <typename Result>
Result FixedAnswer();
template <>
std::string FixedAnswer<std::string>() { return std::string(); }
template <>
int FixedAnswer<int>() { return 999; }
template <>
bool FixedAnswer<bool>() { return false; }
template <>
TgiStringList FixedAnswer<TgiStringList>() { return TgiEmptyList(); }
template <>
GeneratorResult FixedAnswer<GeneratorResult>()
{
    // No RAM generator here: nothing is read or written.
    GeneratorResult result;
    result.miStatus = 1;
    return result;
}

}  // namespace

// Gives each listed operation a body returning the fixed answer of its result kind;
// TgiClientTestImpl then overrides the model-parameter ones.
#define TGI_DEFINE_FIXED(kind, name, params, args) \
    TGI_RESULT_##kind TgiClientFixedAnswers::name params { return FixedAnswer<TGI_RESULT_##kind>(); }
// The arguments are not looked at.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
TGI_STANDARD_OPERATIONS(TGI_DEFINE_FIXED)
TGI_EXTENSION_OPERATIONS(TGI_DEFINE_FIXED)
#pragma GCC diagnostic pop
#undef TGI_DEFINE_FIXED

TgiClientTestImpl::TgiClientTestImpl(const std::string&) : mpStore(&gTgiTestStore) {}

TgiClientTestImpl::~TgiClientTestImpl() = default;

std::string TgiClientTestImpl::getAddressSpaceRange(const std::string&) { return "address"; }

int TgiClientTestImpl::getModelParameterDataType(const std::string&) { return 1; }

TgiStringList TgiClientTestImpl::getComponentModelParameterIDs(const std::string&, const std::string&)
{
    return TgiStringList(gTgiTestIdList.Build());
}

int TgiClientTestImpl::IndexOfId(const std::string& elementID) const
{
    // The first match wins. A result of -1 marks an unknown id: getValue and getValueAttribute
    // answer it with an empty string, and setValue refuses it.
    for (std::size_t i = 0; i < mpStore->mIds.size(); ++i)
        if (mpStore->mIds[i] == elementID)
            return static_cast<int>(i);
    return -1;
}

std::string TgiClientTestImpl::getValue(const std::string& elementID)
{
    const int i = IndexOfId(elementID);
    return i < 0 ? std::string() : mpStore->mValues[i];
}

std::string TgiClientTestImpl::getValueAttribute(const std::string& elementID, const std::string&)
{
    const int i = IndexOfId(elementID);
    return i < 0 ? std::string() : mpStore->mNames[i];
}

bool TgiClientTestImpl::setValue(const std::string& elementID, const std::string& value)
{
    const int i = IndexOfId(elementID);
    if (i < 0)
        return false;
    mpStore->mValues[i] = value;
    return true;
}

Tgiclient* NewTgiClientTestImpl(const std::string& url)
{
    return new TgiClientTestImpl(url);
}

TgiStringList TgiEmptyList()
{
    return TgiStringList();
}

TgiTestIdList::~TgiTestIdList()
{
    Clear();
}

TgiTestIdList* TgiTestIdList::Build()
{
    // Zero items may mean no item array at all, so the flag, not the array,
    // tells whether the list was built.
    if (mbBuilt)
        return this;
    Clear();
    PublishPagesToTestHost();
    // The count is taken after publishing, and each id uses the same "Id%i" form that
    // PublishToTestHost gives the store, so item i names store entry i.
    const std::size_t n = gTgiTestStore.mNames.size();
    __ptr = new std::string*[n];
    for (std::size_t i = 0; i < n; ++i) {
        char id[24];
        std::snprintf(id, sizeof id, "Id%i", static_cast<int>(i));
        __ptr[i] = new std::string(id);
    }
    __size = static_cast<int>(n);
    mbBuilt = true;
    return this;
}

void TgiTestIdList::Clear()
{
    // Nulling and zeroing after freeing lets a later Clear or the destructor run without freeing
    // anything twice.
    for (int i = 0; i < __size; ++i)
        delete __ptr[i];
    delete[] __ptr;
    __ptr = nullptr;
    __size = 0;
    mbBuilt = false;
}

void PublishPagesToTestHost()
{
    ShuttleTgi shuttle;
    // This is the same setting ReadParameters uses before it stores host values, so each page's
    // TransferParameters fills the shuttle rather than being filled from it.
    shuttle.mbToVariable = false;
    for (int i = 0; i < gPageCount; ++i)
        gPages[i]->TransferParameters(shuttle);
    shuttle.PublishToTestHost();
}

int TgiClientTestImplVersion()
{
    return kTgiClientTestImplVersion;
}

void LogTgiData()
{
    gTgiTestStore.Dump();
}

void TgiTestModuleHook(TheFrame* frame, int phase)
{
    if (phase == PhaseTestMenu)
        frame->AddMenuCommand("Log: Tgi Data", LogTgiData);
}

void ResetTgiTestHost()
{
    // The client goes first because it points at gTgiTestStore. Clearing the list makes the next
    // parameter-list request publish the pages again.
    DeleteTgiClient();
    gTgiTestIdList.Clear();
    gTgiTestStore.mNames.clear();
    gTgiTestStore.mIds.clear();
    gTgiTestStore.mValues.clear();
}
