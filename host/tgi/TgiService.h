// Interface description of the host's TGI service for the gSOAP code
// generator (soapcpp2). Not a C++ header: the build turns it into the client
// stubs. The TGI messages are rpc/encoded in "urn:spirit:tgi"; the host's own
// extension messages are document/literal in "Hvkext". The namespace
// directives below fix the order of the namespace table.
//
// In element names a single "_" stands for "-" and "_USCORE" for "_".

//gsoap ns3 schema namespace: http://www.spiritconsortium.org/XMLSchema/SPIRIT/1.4

//gsoap ns2 service name: tgi
//gsoap ns2 service style: rpc
//gsoap ns2 service encoding: encoded
//gsoap ns2 service namespace: urn:spirit:tgi
//gsoap ns2 schema namespace: urn:spirit:tgi

//gsoap ns4 service name: hvkext
//gsoap ns4 service style: document
//gsoap ns4 service encoding: literal
//gsoap ns4 service namespace: Hvkext
//gsoap ns4 schema namespace: Hvkext
//gsoap ns4 schema elementForm: unqualified

// Integer and number replies are read as text and converted by the client.
typedef std::string xsd__integer;
// Like xsd__integer, this is a text. The client's Int results for getAddressSpaceWidth and
// getAddressBlockWidth come from replies of this type.
typedef std::string xsd__nonNegativeInteger;
// Carries both address-unit-bits replies and the bits-in-LAU reply. The client returns all three
// as Int.
typedef std::string xsd__positiveInteger;
// Bound to the number type of the SPIRIT schema in ns3. Unlike the integer types, every reply of
// this type stays Text in the client, e.g. getAddressBlockBaseAddress.
typedef std::string ns3__spiritNumberType;

// SOAP-encoded array of xsd:string. Items are pointers so that a nil item
// stays distinguishable (the client reads it as an empty text).
class soapStringArrayType {
public:
    // soapcpp2 serializes a class whose members are __ptr and __size as a SOAP-encoded array.
    // __ptr points at __size item pointers.
    std::string **__ptr;
    // The item count. TgiStringList::end stops at __ptr + __size, so the count must match the
    // items __ptr holds.
    int __size;
};

// The failure mode that init sends. It goes out by its name, not as a number.
enum ns2__failureMode { ns2__failureMode__fail, ns2__failureMode__error, ns2__failureMode__warning };

// Opening and closing of the conversation.
int ns2__init(std::string apiVersion, enum ns2__failureMode failureMode, std::string message, bool &status);
// On the wire the elements are gen_status and de_status. The end status comes back as integer
// text, not as a bool like init's.
int ns2__end(std::string gen_USCOREstatus, std::string message, xsd__integer &de_USCOREstatus);

// The standard operations, in the client interface's order; the last
// parameter is the reply child.
int ns2__getAddressSpaceRange(std::string addressSpaceID, ns3__spiritNumberType &range);
int ns2__getAddressSpaceWidth(std::string addressSpaceID, xsd__nonNegativeInteger &width);
int ns2__getAddressSpaceAddressUnitBits(std::string addressSpaceID, xsd__positiveInteger &addressUnitBits);
int ns2__getAddressBlockBaseAddress(std::string addressBlockID, ns3__spiritNumberType &baseAddress);
int ns2__getAddressBlockRange(std::string addressBlockID, ns3__spiritNumberType &range);
int ns2__getAddressBlockWidth(std::string addressBlockID, xsd__nonNegativeInteger &width);
// Answered as a plain string, but the client returns it through its Endianness kind rather than
// plain Text.
int ns2__getAddressBlockEndianness(std::string addressBlockID, std::string &value);
int ns2__getAddressBlockUsage(std::string addressBlockID, std::string &usage);
// A bool reply. False stands both for a non-volatile block and for a failed exchange, and only the
// client's Failures() separates the two.
int ns2__getAddressBlockVolatility(std::string addressBlockID, bool &value);
int ns2__getAddressBlockAccess(std::string addressBlockID, std::string &value);
// Unlike the other ID getters, the register IDs come back as one string rather than an array, and
// the client returns that string as Text.
int ns2__getAddressBlockRegisterIDs(std::string addressBlockID, std::string &registerIDs);
// A pointer to the array class as the last parameter makes the array the reply. The client hands
// it out wrapped in a TgiStringList, whose items it keeps owning.
int ns2__getMemoryMapElementIDs(std::string elementID, soapStringArrayType *memoryMapElementIDs);
int ns2__getMemoryMapElementType(std::string memoryMapElementID, std::string &type);
int ns2__getMemoryMapAddressUnitBits(std::string memoryMapID, xsd__positiveInteger &addressUnitBits);
int ns2__getMemoryMapRemapElementIDs(std::string memoryMapID, soapStringArrayType *memoryRemapIDs);
int ns2__getMemoryRemapStateID(std::string memoryRemapID, std::string &remapStateID);
int ns2__getMemoryMapBitsInLAU(std::string memoryMapID, xsd__positiveInteger &value);
int ns2__getSubspaceMapMasterID(std::string subspaceMapID, std::string &interfaceID);
int ns2__getSubspaceMapBaseAddress(std::string subspaceMapID, ns3__spiritNumberType &value);
int ns2__getBusInterfaceMasterAddressSpaceID(std::string interfaceID, std::string &addressSpaceID);
int ns2__getBusInterfaceMasterBaseAddress(std::string interfaceID, ns3__spiritNumberType &spiritNumberTypeValue);
int ns2__getBusInterfaceSlaveMemoryMapID(std::string interfaceID, std::string &memoryMapID);
int ns2__getBusInterfaceSlaveBridgeIDs(std::string interfaceID, soapStringArrayType *bridgeIDs);
int ns2__getBridgeMasterID(std::string bridgeID, std::string &interfaceID);
// A bool reply, so false stands both for "not opaque" and for a failed exchange.
int ns2__getBridgeIsOpaque(std::string bridgeID, bool &booleanValue);
int ns2__getBusInterfaceMirroredSlaveRemapAddressIDs(std::string interfaceID, soapStringArrayType *remapAddressIDs);
int ns2__getRemapAddressValue(std::string remapAddressID, ns3__spiritNumberType &spiritNumberTypeValue);
int ns2__getRemapAddressRemapStateID(std::string remapAddressID, std::string &remapStateID);
int ns2__getBusInterfaceMirroredSlaveRange(std::string interfaceID, ns3__spiritNumberType &spiritNumberTypeValue);
int ns2__getBusInterfaceMonitorInterfaceMode(std::string interfaceID, std::string &value);
int ns2__getBusInterfaceConnectionRequired(std::string interfaceID, bool &booleanValue);
int ns2__getBusInterfaceBitSteering(std::string interfaceID, std::string &bitSteeringValue);
int ns2__getComponentInstanceName(std::string componentInstanceID, std::string &value);
// The VLNV comes as a string array, not as one text. getComponentVLNV and getDesignVLNV answer the
// same way.
int ns2__getComponentInstanceVLNV(std::string componentInstanceID, soapStringArrayType *vlnvValue);
int ns2__getComponentInstanceComponentID(std::string componentInstanceID, std::string &componentID);
int ns2__getComponentInstanceConfigurableElementIDs(std::string componentInstanceID, soapStringArrayType *configurableElementIDs);
int ns2__getComponentVLNV(std::string componentID, soapStringArrayType *vlnvValue);
int ns2__getComponentElementType(std::string componentID, std::string &componentElementType);
int ns2__getChannelBusInterfaceIDs(std::string channelID, soapStringArrayType *interfaceIDs);
int ns2__getComponentAddressSpaceIDs(std::string componentID, soapStringArrayType *addressSpaceIDs);
int ns2__getComponentRemapStateIDs(std::string componentID, soapStringArrayType *remapStateIDs);
int ns2__getComponentBusInterfaceIDs(std::string componentID, soapStringArrayType *interfaceIDs);
int ns2__getComponentChannelIDs(std::string componentID, soapStringArrayType *channelIDs);
int ns2__getComponentPortIDs(std::string componentID, soapStringArrayType *portIDs);
// The one list getter with two inputs. usageType goes out as its own element after componentID.
int ns2__getComponentModelParameterIDs(std::string componentID, std::string usageType, soapStringArrayType *parameterIDs);
int ns2__getComponentGeneratorIDs(std::string componentID, soapStringArrayType *generatorIDs);
int ns2__getComponentChoiceIDs(std::string componentID, soapStringArrayType *choiceIDs);
int ns2__getComponentFileSetIDs(std::string componentID, soapStringArrayType *fileSetIDs);
int ns2__getComponentCpuIDs(std::string componentID, soapStringArrayType *cpuIDs);
int ns2__getCpuAddressSpaceIDs(std::string cpuID, soapStringArrayType *addressSpaceIDs);
int ns2__getComponentOtherClockDriverIDs(std::string componentID, soapStringArrayType *clockDriverIDs);
int ns2__getComponentMemoryMapIDs(std::string componentID, soapStringArrayType *memoryMapIDs);
// The only operation whose sole input is a bool.
int ns2__getDesignID(bool top, std::string &designID);
int ns2__getDesignVLNV(std::string designID, soapStringArrayType *vlnvValue);
int ns2__getDesignComponentInstanceIDs(std::string designID, soapStringArrayType *componentInstanceIDs);
// Looks an instance's ID up by its name. Two inputs, the design ID first.
int ns2__getComponentInstanceID(std::string designID, std::string instanceName, std::string &componentInstanceID);
int ns2__getDesignInterconnectionIDs(std::string designID, soapStringArrayType *interconnectionIDs);
int ns2__getInterconnectionActiveInterfaces(std::string interconnectionID, soapStringArrayType *activeInterfaceValue);
// Here the design ID is the second input, after interconnectName, unlike the other design
// operations. The client macro keeps this order, so arguments must be passed as written.
int ns2__getDesignInterconnectionAbstractorInstanceIDs(std::string interconnectName, std::string designID, soapStringArrayType *abstractorInstanceIDs);
int ns2__getDesignMonitorInterconnectionIDs(std::string designID, soapStringArrayType *monitorInterconnectionIDs);
int ns2__getMonitorInterconnectionInterfaces(std::string monitorInterconnectionID, soapStringArrayType *interconnectInterfaceValue);
int ns2__getDesignAdHocConnectionIDs(std::string designID, soapStringArrayType *adHocConnectionIDs);
int ns2__getAdHocConnectionTiedValue(std::string adHocConnectionID, std::string &value);
int ns2__getAdHocConnectionInternalPortReferenceIDs(std::string adHocConnectionID, soapStringArrayType *adHocInternalPortReferenceIDs);
int ns2__getAdHocConnectionInternalPortReferenceDetails(std::string adHocInternalPortReferenceID, soapStringArrayType *details);
int ns2__getAdHocConnectionExternalPortReferenceIDs(std::string adHocConnectionID, soapStringArrayType *adHocExternalPortReferenceIDs);
int ns2__getAdHocConnectionExternalPortDetails(std::string adHocExternalPortReferenceID, soapStringArrayType *details);
int ns2__getDesignHierConnectionIDs(std::string designID, soapStringArrayType *hierConnectionIDs);
int ns2__getHierConnectionDetails(std::string hierConnectionID, soapStringArrayType *values);
// The VLNV goes out as a string array built from the client's vector. The reply is the new
// instance's ID as text.
int ns2__addComponentInstance(std::string designID, soapStringArrayType *vlnvValue, std::string instanceName, std::string displayName, std::string description, std::string &componentInstanceID);
int ns2__removeComponentInstance(std::string componentInstanceID, bool &status);
int ns2__replaceComponentInstance(std::string designID, std::string componentInstanceID, soapStringArrayType *vlnvValue, bool &status);
// Eight inputs in this exact order. The reply is the new interconnection's ID.
int ns2__addInterconnection(std::string designID, std::string component1Ref, std::string interface1Ref, std::string component2Ref, std::string interface2Ref, std::string name, std::string displayName, std::string description, std::string &interconnectionID);
// Removal names the interconnection by its two component and interface references, not by the ID
// that addInterconnection returned.
int ns2__removeInterconnection(std::string designID, std::string component1Ref, std::string interface1Ref, std::string component2Ref, std::string interface2Ref, bool &status);
// The inputs come in the order interfaceRef, componentRef, busRef. removeHierConnection does not
// mirror this order: it takes no interfaceRef.
int ns2__addHierConnection(std::string designID, std::string interfaceRef, std::string componentRef, std::string busRef, std::string &hierConnectionID);
int ns2__removeHierConnection(std::string designID, std::string componentRef, std::string busRef, bool &status);
// Nine inputs. left, right and tiedValue are texts like the rest, so numbers go out as the caller
// writes them.
int ns2__addAdHocConnection(std::string designID, std::string name, std::string displayName, std::string description, std::string componentRef, std::string portRef, std::string left, std::string right, std::string tiedValue, std::string &adHocConnectionID);
int ns2__addAdHocInternalPortReference(std::string designID, std::string adHocConnectionID, std::string componentRef, std::string portRef, std::string left, std::string right, std::string &adHocInternalPortReferenceID);
int ns2__addAdHocExternalPortReference(std::string designID, std::string adHocConnectionID, std::string portRef, std::string left, std::string right, std::string &adHocExternalPortReferenceID);
// Internal and external port references are removed by their references, not by the IDs their add
// operations return. The external one has no componentRef.
int ns2__removeAdHocInternalPortReference(std::string designID, std::string adHocConnectionID, std::string componentRef, std::string portRef, bool &status);
int ns2__removeAdHocExternalPortReference(std::string designID, std::string adHocConnectionID, std::string portRef, bool &status);
// resolve is a bool input beside the file ID.
int ns2__getFileName(std::string fileID, bool resolve, std::string &name);
int ns2__getFileSetFileIDs(std::string fileSetID, soapStringArrayType *fileIDs);
// The file type comes as an array, so a file may carry several types. The client returns it as a
// List.
int ns2__getFileType(std::string fileID, soapStringArrayType *value);
int ns2__getFileIsIncludeFile(std::string fileID, bool &booleanValue);
int ns2__getFileLogicalName(std::string fileID, std::string &value);
int ns2__getFileLogicalNameDefault(std::string fileID, bool &booleanValue);
int ns2__getInterfaceMode(std::string interfaceID, std::string &value);
// The extensions come back as one text, and setVendorExtensions sends them back the same way.
int ns2__getVendorExtensions(std::string elementID, std::string &value);
int ns2__getVendorAttribute(std::string elementID, std::string attrName, std::string &attrValue);
int ns2__getParameterIDs(std::string elementID, soapStringArrayType *parameterIDs);
int ns2__getValue(std::string elementID, std::string &value);
int ns2__getValueAttribute(std::string elementID, std::string attrName, std::string &value);
// The wire reply is a string, but the client's DataType kind returns it as an int with its own
// no-answer rule.
int ns2__getModelParameterDataType(std::string parameterID, std::string &value);
int ns2__getModelParameterUsageType(std::string parameterID, std::string &value);
int ns2__getName(std::string elementID, std::string &name);
int ns2__getDescription(std::string elementID, std::string &description);
int ns2__getDisplayName(std::string elementID, std::string &displayName);
int ns2__getChoiceName(std::string choiceID, std::string &value);
int ns2__getChoiceEnumerationIDs(std::string choiceID, soapStringArrayType *choiceEnumerationIDs);
int ns2__getChoiceEnumerationValue(std::string choiceEnumerationID, std::string &value);
int ns2__getChoiceEnumerationText(std::string choiceEnumerationID, std::string &text);
int ns2__getChoiceEnumerationHelp(std::string choiceEnumerationID, std::string &help);
int ns2__getConfigurableElementDetails(std::string configurableElementID, soapStringArrayType *configurableElementDetailsValue);
// The only operation whose sole input is a string array: the VLNV whose XML text comes back.
int ns2__getXMLForVLNV(soapStringArrayType *vlnvValue, std::string &xmlText);
int ns2__getGeneratorContextComponentInstanceID(std::string generatorName, std::string &componentInstanceID);
// Sends a text with a severity. The reply is a bool status.
int ns2__message(std::string severity, std::string message, bool &status);
int ns2__getErrorMessage(std::string callerIdent, std::string &message);
// The count comes back as integer text, which the client returns as Int.
int ns2__getWarningCount(std::string callerIdent, xsd__integer &count);
int ns2__setVendorExtensions(std::string elementID, std::string extensionText, bool &status);
// Unlike setValue and setVendorExtensions, the status here is integer text, and the client returns
// it as Int.
int ns2__setVendorAttribute(std::string elementID, std::string attrName, std::string attrValue, xsd__integer &status);
int ns2__setValue(std::string elementID, std::string value, bool &status);
int ns2__getPortStyle(std::string portID, std::string &value);
int ns2__getPortDirection(std::string portID, std::string &value);
// Both connection limits are strings on the wire and stay Text in the client, not Int.
int ns2__getPortMaxAllowedConnections(std::string portID, std::string &value);
int ns2__getPortMinAllowedConnections(std::string portID, std::string &value);
int ns2__getRemapStatePortPortIndex(std::string remapStatePortID, std::string &value);
int ns2__getRemapStatePortPortValue(std::string remapStatePortID, ns3__spiritNumberType &spiritNumberTypeValue);
int ns2__getRemapStatePortIDs(std::string remapStateID, soapStringArrayType *remapStatePortIDs);
int ns2__getViewEnvIdentifiers(std::string viewID, soapStringArrayType *envIdentifiersValue);
int ns2__getViewLanguage(std::string viewID, std::string &value);
// The last standard operation. The extension operations that follow are document/literal in their
// own namespace.
int ns2__getViewFileSetIDs(std::string viewID, soapStringArrayType *fileSetIDs);

// The host's extension operations; every reply child is optional text.
int ns4__hvkTGIExtaddFile(std::string fileName, std::string filePath, std::string fileSet, std::string &pReturnStatus);
// The wire takes the VLNV and the parameters as single texts. The client's operation takes a Vlnv
// and name/value pairs and returns a GeneratorResult, so both directions are converted. addFile,
// just above, also answers text that the client returns as Int.
int ns4__hvkTGIExtinvokeGenerator(std::string vlnvID, std::string params, std::string &pStatus);
// By the naming rule, port_id is sent as the element "port-id", unqualified like every element of
// this service.
int ns4__hvkTGIExtGetPortTiedAttribute(std::string port_id, std::string &pRetAttribute);
// The reply is text, but the client returns Bool for it, as for the remove, reconcile and both
// instance-control operations.
int ns4__hvkTGIExtRenameTopLevelPort(std::string port_id, std::string sName, std::string &pRetStatus);
int ns4__hvkTGIExtRemoveTopLevelPort(std::string port_id, std::string &pReturnValue);
int ns4__hvkTGIExtGetConnAdHocConnectionId(std::string port_id, std::string &pReturnValue);
int ns4__hvkTGIExtGetInstanceControl(std::string component_id, std::string sControlType, std::string &pReturnValue);
// bValue is the only bool input among the extension operations.
int ns4__hvkTGIExtSetInstanceControl(std::string component_id, std::string sControlType, bool bValue, std::string &pReturnValue);
// One text reply that the client returns as a List, unlike the array replies of the standard list
// operations.
int ns4__hvkTGIExtGetSubsystemInstanceIds(std::string instance_id, std::string &pReturnValue);
int ns4__hvkTGIExtReconcileInstance(std::string instance_id, std::string &pReturnValue);
