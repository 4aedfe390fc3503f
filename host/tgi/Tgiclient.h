// The client side of the host's TGI service: one virtual operation per
// message, each taking plain texts and returning a plain value. A failed
// exchange gives the no-answer value of the result's kind: "", 2147483647,
// false or the empty list.
#pragma once

#include "host/spirit/Vlnv.h"

#include <cstddef>
#include <iosfwd>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

// The SOAP layer's string-array record (items and their count).
class soapStringArrayType;

// A list result. The items belong to the client that returned it and stay
// valid until that client is destroyed; the handle may be copied freely.
class TgiStringList {
public:
    // Walks the items in the reply's order; an item the reply left without a
    // value reads as the empty text.
    class Iterator {
    public:
        typedef std::forward_iterator_tag iterator_category;
        typedef std::string value_type;
        typedef std::ptrdiff_t difference_type;
        typedef const std::string* pointer;
        typedef const std::string& reference;

        explicit Iterator(std::string* const* item) : mpItem(item) {}
        const std::string& operator*() const;
        Iterator& operator++()
        {
            ++mpItem;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++mpItem;
            return before;
        }
        bool operator==(const Iterator& other) const { return mpItem == other.mpItem; }
        bool operator!=(const Iterator& other) const { return mpItem != other.mpItem; }

    private:
        std::string* const* mpItem;
    };

    TgiStringList() : mpArray(nullptr) {}
    explicit TgiStringList(soapStringArrayType* array) : mpArray(array) {}

    // Both are null for a null handle, so an empty list always has begin == end.
    Iterator begin() const;
    Iterator end() const;

    soapStringArrayType* mpArray;
};

struct GeneratorResult {
    int miStatus = 0; // 1 done, 2 warning, 3 error
    std::string msMessage;
};

// What became of an exchange that gave no usable answer. Only Refused and
// Silent leave the host counted as gone (asking again would cost another
// wait); after the others the next exchange still goes out.
enum class TgiFailureKind {
    Fault,          // the host answered with a SOAP Fault
    NotUnderstood,  // a reply came that does not read as the operation's answer
    Closed,         // the connection closed without a reply
    CannotConnect,  // the connection failed for another reason than the two below
    Refused,        // nobody took the connection
    Silent,         // no answer within the limit
    NotSent,        // not sent: the host had stopped answering, the run was stopped, or the address is
                    // not one the client speaks
    Stopped,        // the run was stopped from outside while it waited for the answer
    NotHttp,        // the address is not an http:// one the client can speak to, so nothing is ever sent
    Declined,       // a well-formed answer that gives the run nothing: init answered false, or no
                    // instance or component where the run asked for its own
};

// An exchange with the host that gave no usable answer, in the words the
// user reads: the operation as the interface names it, the endpoint (without
// any user name or password it holds), and why ("connection refused", "no
// answer within 60 s", "SOAP fault \"...\"", "reply to getValue holds no
// value", ...).
struct TgiFailure {
    std::string operation;
    std::string endpoint;
    std::string why;
    TgiFailureKind kind = TgiFailureKind::NotSent;
    // The request went out whole before the exchange failed: the host may
    // have acted on it, or may still.
    bool requestOut = false;
};

// The operations of the standard TGI, in their virtual order:
// X(result kind, name, (parameters), (arguments)). The kinds Endianness and
// DataType are a text and an integer with no-answer rules of their own.
#define TGI_STANDARD_OPERATIONS(X) \
    X(Text, getAddressSpaceRange, (const std::string& addressSpaceID), (addressSpaceID)) \
    X(Int, getAddressSpaceWidth, (const std::string& addressSpaceID), (addressSpaceID)) \
    X(Int, getAddressSpaceAddressUnitBits, (const std::string& addressSpaceID), (addressSpaceID)) \
    X(Text, getAddressBlockBaseAddress, (const std::string& addressBlockID), (addressBlockID)) \
    X(Text, getAddressBlockRange, (const std::string& addressBlockID), (addressBlockID)) \
    X(Int, getAddressBlockWidth, (const std::string& addressBlockID), (addressBlockID)) \
    X(Endianness, getAddressBlockEndianness, (const std::string& addressBlockID), (addressBlockID)) \
    X(Text, getAddressBlockUsage, (const std::string& addressBlockID), (addressBlockID)) \
    X(Bool, getAddressBlockVolatility, (const std::string& addressBlockID), (addressBlockID)) \
    X(Text, getAddressBlockAccess, (const std::string& addressBlockID), (addressBlockID)) \
    X(Text, getAddressBlockRegisterIDs, (const std::string& addressBlockID), (addressBlockID)) \
    X(List, getMemoryMapElementIDs, (const std::string& elementID), (elementID)) \
    X(Text, getMemoryMapElementType, (const std::string& memoryMapElementID), (memoryMapElementID)) \
    X(Int, getMemoryMapAddressUnitBits, (const std::string& memoryMapID), (memoryMapID)) \
    X(List, getMemoryMapRemapElementIDs, (const std::string& memoryMapID), (memoryMapID)) \
    X(Text, getMemoryRemapStateID, (const std::string& memoryRemapID), (memoryRemapID)) \
    X(Int, getMemoryMapBitsInLAU, (const std::string& memoryMapID), (memoryMapID)) \
    X(Text, getSubspaceMapMasterID, (const std::string& subspaceMapID), (subspaceMapID)) \
    X(Text, getSubspaceMapBaseAddress, (const std::string& subspaceMapID), (subspaceMapID)) \
    X(Text, getBusInterfaceMasterAddressSpaceID, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getBusInterfaceMasterBaseAddress, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getBusInterfaceSlaveMemoryMapID, (const std::string& interfaceID), (interfaceID)) \
    X(List, getBusInterfaceSlaveBridgeIDs, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getBridgeMasterID, (const std::string& bridgeID), (bridgeID)) \
    X(Bool, getBridgeIsOpaque, (const std::string& bridgeID), (bridgeID)) \
    X(List, getBusInterfaceMirroredSlaveRemapAddressIDs, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getRemapAddressValue, (const std::string& remapAddressID), (remapAddressID)) \
    X(Text, getRemapAddressRemapStateID, (const std::string& remapAddressID), (remapAddressID)) \
    X(Text, getBusInterfaceMirroredSlaveRange, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getBusInterfaceMonitorInterfaceMode, (const std::string& interfaceID), (interfaceID)) \
    X(Bool, getBusInterfaceConnectionRequired, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getBusInterfaceBitSteering, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getComponentInstanceName, (const std::string& componentInstanceID), (componentInstanceID)) \
    X(List, getComponentInstanceVLNV, (const std::string& componentInstanceID), (componentInstanceID)) \
    X(Text, getComponentInstanceComponentID, (const std::string& componentInstanceID), (componentInstanceID)) \
    X(List, getComponentInstanceConfigurableElementIDs, (const std::string& componentInstanceID), (componentInstanceID)) \
    X(List, getComponentVLNV, (const std::string& componentID), (componentID)) \
    X(Text, getComponentElementType, (const std::string& componentID), (componentID)) \
    X(List, getChannelBusInterfaceIDs, (const std::string& channelID), (channelID)) \
    X(List, getComponentAddressSpaceIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentRemapStateIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentBusInterfaceIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentChannelIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentPortIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentModelParameterIDs, (const std::string& componentID, const std::string& usageType), (componentID, usageType)) \
    X(List, getComponentGeneratorIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentChoiceIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentFileSetIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentCpuIDs, (const std::string& componentID), (componentID)) \
    X(List, getCpuAddressSpaceIDs, (const std::string& cpuID), (cpuID)) \
    X(List, getComponentOtherClockDriverIDs, (const std::string& componentID), (componentID)) \
    X(List, getComponentMemoryMapIDs, (const std::string& componentID), (componentID)) \
    X(Text, getDesignID, (bool top), (top)) \
    X(List, getDesignVLNV, (const std::string& designID), (designID)) \
    X(List, getDesignComponentInstanceIDs, (const std::string& designID), (designID)) \
    X(Text, getComponentInstanceID, (const std::string& designID, const std::string& instanceName), (designID, instanceName)) \
    X(List, getDesignInterconnectionIDs, (const std::string& designID), (designID)) \
    X(List, getInterconnectionActiveInterfaces, (const std::string& interconnectionID), (interconnectionID)) \
    X(List, getDesignInterconnectionAbstractorInstanceIDs, (const std::string& interconnectName, const std::string& designID), (interconnectName, designID)) \
    X(List, getDesignMonitorInterconnectionIDs, (const std::string& designID), (designID)) \
    X(List, getMonitorInterconnectionInterfaces, (const std::string& monitorInterconnectionID), (monitorInterconnectionID)) \
    X(List, getDesignAdHocConnectionIDs, (const std::string& designID), (designID)) \
    X(Text, getAdHocConnectionTiedValue, (const std::string& adHocConnectionID), (adHocConnectionID)) \
    X(List, getAdHocConnectionInternalPortReferenceIDs, (const std::string& adHocConnectionID), (adHocConnectionID)) \
    X(List, getAdHocConnectionInternalPortReferenceDetails, (const std::string& adHocInternalPortReferenceID), (adHocInternalPortReferenceID)) \
    X(List, getAdHocConnectionExternalPortReferenceIDs, (const std::string& adHocConnectionID), (adHocConnectionID)) \
    X(List, getAdHocConnectionExternalPortDetails, (const std::string& adHocExternalPortReferenceID), (adHocExternalPortReferenceID)) \
    X(List, getDesignHierConnectionIDs, (const std::string& designID), (designID)) \
    X(List, getHierConnectionDetails, (const std::string& hierConnectionID), (hierConnectionID)) \
    X(Text, addComponentInstance, (const std::string& designID, const std::vector<std::string>& vlnvValue, const std::string& instanceName, const std::string& displayName, const std::string& description), (designID, vlnvValue, instanceName, displayName, description)) \
    X(Bool, removeComponentInstance, (const std::string& componentInstanceID), (componentInstanceID)) \
    X(Bool, replaceComponentInstance, (const std::string& designID, const std::string& componentInstanceID, const std::vector<std::string>& vlnvValue), (designID, componentInstanceID, vlnvValue)) \
    X(Text, addInterconnection, (const std::string& designID, const std::string& component1Ref, const std::string& interface1Ref, const std::string& component2Ref, const std::string& interface2Ref, const std::string& name, const std::string& displayName, const std::string& description), (designID, component1Ref, interface1Ref, component2Ref, interface2Ref, name, displayName, description)) \
    X(Bool, removeInterconnection, (const std::string& designID, const std::string& component1Ref, const std::string& interface1Ref, const std::string& component2Ref, const std::string& interface2Ref), (designID, component1Ref, interface1Ref, component2Ref, interface2Ref)) \
    X(Text, addHierConnection, (const std::string& designID, const std::string& interfaceRef, const std::string& componentRef, const std::string& busRef), (designID, interfaceRef, componentRef, busRef)) \
    X(Bool, removeHierConnection, (const std::string& designID, const std::string& componentRef, const std::string& busRef), (designID, componentRef, busRef)) \
    X(Text, addAdHocConnection, (const std::string& designID, const std::string& name, const std::string& displayName, const std::string& description, const std::string& componentRef, const std::string& portRef, const std::string& left, const std::string& right, const std::string& tiedValue), (designID, name, displayName, description, componentRef, portRef, left, right, tiedValue)) \
    X(Text, addAdHocInternalPortReference, (const std::string& designID, const std::string& adHocConnectionID, const std::string& componentRef, const std::string& portRef, const std::string& left, const std::string& right), (designID, adHocConnectionID, componentRef, portRef, left, right)) \
    X(Text, addAdHocExternalPortReference, (const std::string& designID, const std::string& adHocConnectionID, const std::string& portRef, const std::string& left, const std::string& right), (designID, adHocConnectionID, portRef, left, right)) \
    X(Bool, removeAdHocInternalPortReference, (const std::string& designID, const std::string& adHocConnectionID, const std::string& componentRef, const std::string& portRef), (designID, adHocConnectionID, componentRef, portRef)) \
    X(Bool, removeAdHocExternalPortReference, (const std::string& designID, const std::string& adHocConnectionID, const std::string& portRef), (designID, adHocConnectionID, portRef)) \
    X(Text, getFileName, (const std::string& fileID, bool resolve), (fileID, resolve)) \
    X(List, getFileSetFileIDs, (const std::string& fileSetID), (fileSetID)) \
    X(List, getFileType, (const std::string& fileID), (fileID)) \
    X(Bool, getFileIsIncludeFile, (const std::string& fileID), (fileID)) \
    X(Text, getFileLogicalName, (const std::string& fileID), (fileID)) \
    X(Bool, getFileLogicalNameDefault, (const std::string& fileID), (fileID)) \
    X(Text, getInterfaceMode, (const std::string& interfaceID), (interfaceID)) \
    X(Text, getVendorExtensions, (const std::string& elementID), (elementID)) \
    X(Text, getVendorAttribute, (const std::string& elementID, const std::string& attrName), (elementID, attrName)) \
    X(List, getParameterIDs, (const std::string& elementID), (elementID)) \
    X(Text, getValue, (const std::string& elementID), (elementID)) \
    X(Text, getValueAttribute, (const std::string& elementID, const std::string& attrName), (elementID, attrName)) \
    X(DataType, getModelParameterDataType, (const std::string& parameterID), (parameterID)) \
    X(Text, getModelParameterUsageType, (const std::string& parameterID), (parameterID)) \
    X(Text, getName, (const std::string& elementID), (elementID)) \
    X(Text, getDescription, (const std::string& elementID), (elementID)) \
    X(Text, getDisplayName, (const std::string& elementID), (elementID)) \
    X(Text, getChoiceName, (const std::string& choiceID), (choiceID)) \
    X(List, getChoiceEnumerationIDs, (const std::string& choiceID), (choiceID)) \
    X(Text, getChoiceEnumerationValue, (const std::string& choiceEnumerationID), (choiceEnumerationID)) \
    X(Text, getChoiceEnumerationText, (const std::string& choiceEnumerationID), (choiceEnumerationID)) \
    X(Text, getChoiceEnumerationHelp, (const std::string& choiceEnumerationID), (choiceEnumerationID)) \
    X(List, getConfigurableElementDetails, (const std::string& configurableElementID), (configurableElementID)) \
    X(Text, getXMLForVLNV, (const std::vector<std::string>& vlnvValue), (vlnvValue)) \
    X(Text, getGeneratorContextComponentInstanceID, (const std::string& generatorName), (generatorName)) \
    X(Bool, message, (const std::string& severity, const std::string& message), (severity, message)) \
    X(Text, getErrorMessage, (const std::string& callerIdent), (callerIdent)) \
    X(Int, getWarningCount, (const std::string& callerIdent), (callerIdent)) \
    X(Bool, setVendorExtensions, (const std::string& elementID, const std::string& extensionText), (elementID, extensionText)) \
    X(Int, setVendorAttribute, (const std::string& elementID, const std::string& attrName, const std::string& attrValue), (elementID, attrName, attrValue)) \
    X(Bool, setValue, (const std::string& elementID, const std::string& value), (elementID, value)) \
    X(Text, getPortStyle, (const std::string& portID), (portID)) \
    X(Text, getPortDirection, (const std::string& portID), (portID)) \
    X(Text, getPortMaxAllowedConnections, (const std::string& portID), (portID)) \
    X(Text, getPortMinAllowedConnections, (const std::string& portID), (portID)) \
    X(Text, getRemapStatePortPortIndex, (const std::string& remapStatePortID), (remapStatePortID)) \
    X(Text, getRemapStatePortPortValue, (const std::string& remapStatePortID), (remapStatePortID)) \
    X(List, getRemapStatePortIDs, (const std::string& remapStateID), (remapStateID)) \
    X(List, getViewEnvIdentifiers, (const std::string& viewID), (viewID)) \
    X(Text, getViewLanguage, (const std::string& viewID), (viewID)) \
    X(List, getViewFileSetIDs, (const std::string& viewID), (viewID))

// The host's own operations, after the standard ones in the virtual order.
#define TGI_EXTENSION_OPERATIONS(X) \
    X(Int, hvkTGIExtaddFile, (const std::string& fileName, const std::string& filePath, const std::string& fileSet), (fileName, filePath, fileSet)) \
    X(Generator, hvkTGIExtinvokeGenerator, (const Vlnv& vlnvID, const std::vector<std::pair<std::string, std::string>>& params), (vlnvID, params)) \
    X(Text, hvkTGIExtGetPortTiedAttribute, (const std::string& port_id), (port_id)) \
    X(Bool, hvkTGIExtRenameTopLevelPort, (const std::string& port_id, const std::string& sName), (port_id, sName)) \
    X(Bool, hvkTGIExtRemoveTopLevelPort, (const std::string& port_id), (port_id)) \
    X(Text, hvkTGIExtGetConnAdHocConnectionId, (const std::string& port_id), (port_id)) \
    X(Bool, hvkTGIExtGetInstanceControl, (const std::string& component_id, const std::string& sControlType), (component_id, sControlType)) \
    X(Bool, hvkTGIExtSetInstanceControl, (const std::string& component_id, const std::string& sControlType, bool bValue), (component_id, sControlType, bValue)) \
    X(List, hvkTGIExtGetSubsystemInstanceIds, (const std::string& instance_id), (instance_id)) \
    X(Bool, hvkTGIExtReconcileInstance, (const std::string& instance_id), (instance_id))

#define TGI_RESULT_Text std::string
#define TGI_RESULT_Endianness std::string
#define TGI_RESULT_Int int
#define TGI_RESULT_DataType int
#define TGI_RESULT_Bool bool
#define TGI_RESULT_List TgiStringList
#define TGI_RESULT_Generator GeneratorResult

#define TGI_DECLARE_PURE(kind, name, params, args) virtual TGI_RESULT_##kind name params = 0;
// For implementations: TGI_STANDARD_OPERATIONS(TGI_DECLARE_OVERRIDE) and
// the same for the extension operations.
#define TGI_DECLARE_OVERRIDE(kind, name, params, args) TGI_RESULT_##kind name params override;

class Tgiclient {
public:
    TGI_STANDARD_OPERATIONS(TGI_DECLARE_PURE)
    TGI_EXTENSION_OPERATIONS(TGI_DECLARE_PURE)
    virtual ~Tgiclient() = default;

    // The no-answer values alone cannot tell a refusal from an answer, so a
    // client that talks to a real host also keeps every exchange that gave
    // none, in order (those not sent because the host had stopped answering
    // included); the in-process hosts always answer.
    virtual const std::vector<TgiFailure>& Failures() const;
    // Ends the conversation (TGI end) now, so that its outcome can still be
    // looked at; a client that talks to a real host otherwise ends it when
    // it is destroyed. Once per client.
    virtual void EndConversation() {}
};

// The one client of the run; null until the first connection.
extern Tgiclient* gTgiClient;

// The version number of the in-process test host. It lives here, beside the
// interface, so that code below the host shuttle (the About text) can name
// it without linking the test host, which answers it as its own version.
constexpr int kTgiClientTestImplVersion = 1234;

// The decimal integer at the start of the text (blanks skipped, optional
// sign; 0 without digits), clamped to the int range; 2147483647 for "".
int TgiStringToInt(const std::string& text);

// The list's items in order; an item the host left unfilled becomes "".
std::vector<std::string> StringListToVector(const TgiStringList& list);

// Appends every maximal run of characters that holds none of the delimiters;
// empty pieces are dropped and the list is not cleared.
void TgiSplit(const std::string& text, const std::string& delimiters, std::vector<std::string>& list);

// Vendor, library, name and version, each followed by ":".
void WriteVlnvId(std::ostream& out, const Vlnv& vlnv);
