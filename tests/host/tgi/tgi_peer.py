#!/usr/bin/env python3
"""A stand-in for the host's TGI service, for testing the SOAP client over
real HTTP on loopback. It knows the messages from its own table (not from the
client's interface description), checks each request's shape, records it,
and answers with envelopes written out below.

Usage: tgi_peer.py --log FILE [--requests N] [--mode MODE] [--text TEXT] [--seconds S]
                   [--fault-op OP]... [--stall-op OP]... [--trickle-op OP]...
                   [--garbage-op OP]... [--hangup-op OP]... [--missing-op OP]...
                   [--empty-op OP]... [--lose-op OP]... [--ram-generator]
                   [--hold-op OP]... [--late-op OP]... [--release FILE] [host model options]

Prints the port it listens on (127.0.0.1, chosen by the system) as the first
line of its output, answers N requests and exits; it also exits after S
seconds or when its standard input is closed. Without --requests (or with 0)
it answers until one of those two, for runs of a whole program.

Modes: normal, fault (SOAP Fault, HTTP 500), missing (reply without its
child), misnamed (child under another name), nil (a nil array item), short
(an array with fewer items than it declares), empty (an array of no items),
garbage (not XML), notfound (HTTP 404), hangup (the connection is
closed before the request is read), stall (the request is read and never
answered; the connection stays open until the peer exits), trickle (the
reply's head, then one blank of a body that never ends every tenth of a
second), host (see below). --text sets the reply child's text of the
extension operations in every mode, and of init/end but in host mode.
--fault-op OP (repeatable) answers every request for the operation OP with a
SOAP Fault (HTTP 500), whatever the mode; the other operations answer as the
mode says. --stall-op, --trickle-op and --garbage-op do the same with the
behaviour of the mode of that name, and --hangup-op closes the connection
once the start of the request has named OP, the rest of it unread.

--hold-op OP (repeatable) answers OP, as the mode says, only once the file
--release names exists: a test lets the client go on from that request once
it has done what it needs meanwhile. A held request whose client hangs up
meanwhile is dropped untaken (a setValue changes nothing, the RAM generator
does not run), and the peer takes the next connection. --late-op OP holds
OP the same way, but a RAM generator request whose client hangs up
meanwhile is not dropped: once the file --release names exists the peer
runs it all the same (writes its module), while it serves the next
connections, as a host goes on with a request whose caller left.

--missing-op OP answers OP with a reply that lacks its child, and
--empty-op OP with a child that is empty (the empty text or no items),
also where host mode would answer from its table. --lose-op OP takes the
request as host mode would (a setValue changes the parameter) and then
closes the connection without an answer: the answer is lost on its way.

Every OP of these options (and every ID of --read-only, --unstored,
--stored-as and --unlisted) may end with "@N" or "@N+": the behaviour then
applies to the Nth request for that operation (or the Nth setValue of that
parameter, or the Nth list) alone, counted from 1, or to it and every later
one; the others are answered as they would be without it.

--ram-generator plays the host's RAM generator, in any mode: on each
hvkTGIExtinvokeGenerator that it answers without a Fault, it takes GENFILE
and DESDIR from the params text ("GENFILE;<file>;DESDIR;<folder>;"), reads
the request file GENFILE (lines "key:value", keys may start with a blank)
and writes the RAM module it names: DESIGN + ".vhd" when OUTFORMAT is VHDL,
else DESIGN + ".v", in the folder of the request's DESDIR line when it has
one (a check-mode request), else in the call's DESDIR, creating the folder.
Paths may separate folders with "\\" or "/" and name environment variables
($NAME, ${NAME}), which it expands like a host on the same machine. A
request it cannot read, one without DESIGN, or a module it cannot write
leaves nothing, like a generator that fails; the reply is the same.

Host mode plays a host that holds one configured component instance:
  --design D --instance I     the design and instance names it knows
  --instance-id X             the id it gives that instance
  --component C               the id of the instance's component
  --param ID NAME VALUE       a model parameter of the component (repeatable,
                              in the order the host lists them)
  --instance-vlnv ITEM...     getComponentInstanceVLNV of the instance
  --component-vlnv ITEM...    getComponentVLNV of the component
  --read-only ID              a model parameter whose setValue answers false
                              and changes nothing (repeatable)
  --unstored ID               a model parameter whose setValue answers true
                              and changes nothing (repeatable)
  --stored-as ID VALUE        a model parameter whose setValue answers true
                              and stores VALUE instead (repeatable)
  --unlisted ID@N             a model parameter the Nth list of the
                              component's model parameters leaves out; it
                              is still held and answers by its id
                              (repeatable)
When the peer ends it writes the model parameters as they stand then to
LOG + ".values", one "ID<tab>NAME<tab>VALUE" line each, in the host's order.
It answers the operations that read the instance, its component and the
model parameters from that table and applies setValue to it, so a later
getValue returns what was set. An id it does not know gives "" (false for
setValue) or the empty list. It takes init and end (true, 0), so --text
reaches only the extension operations. Every other operation answers as in
normal mode.

Log: one line per request, fields separated by tabs:
  op=NAME  ns=URI  method=M  action=RAW-SOAPACTION  path=P  check=ok|REASON
  then one field arg:NAME=VALUE per child in order; an array argument's value
  is its arrayType followed by "|" and each item. Values escape "%", tab, line
  feed, carriage return and "|" as %XX.
"""

import argparse
import http.server
import os
import re
import select
import socket
import socketserver
import sys
import time
import xml.etree.ElementTree as ET

ENV = 'http://schemas.xmlsoap.org/soap/envelope/'
ENC = 'http://schemas.xmlsoap.org/soap/encoding/'
XSI = 'http://www.w3.org/2001/XMLSchema-instance'
TGI = 'urn:spirit:tgi'
EXT = 'Hvkext'

# Standard operations: name -> (arguments, reply child, reply type).
# An argument is a text unless marked ":bool" (xsd:boolean) or ":list"
# (SOAP-encoded array of xsd:string).
STANDARD = {
    'init': (['apiVersion', 'failureMode', 'message'], 'status', 'boolean'),
    'end': (['gen_status', 'message'], 'de_status', 'integer'),
    'getAddressSpaceRange': (['addressSpaceID'], 'range', 'spiritNumberType'),
    'getAddressSpaceWidth': (['addressSpaceID'], 'width', 'nonNegativeInteger'),
    'getAddressSpaceAddressUnitBits': (['addressSpaceID'], 'addressUnitBits', 'positiveInteger'),
    'getAddressBlockBaseAddress': (['addressBlockID'], 'baseAddress', 'spiritNumberType'),
    'getAddressBlockRange': (['addressBlockID'], 'range', 'spiritNumberType'),
    'getAddressBlockWidth': (['addressBlockID'], 'width', 'nonNegativeInteger'),
    'getAddressBlockEndianness': (['addressBlockID'], 'value', 'string'),
    'getAddressBlockUsage': (['addressBlockID'], 'usage', 'string'),
    'getAddressBlockVolatility': (['addressBlockID'], 'value', 'boolean'),
    'getAddressBlockAccess': (['addressBlockID'], 'value', 'string'),
    'getAddressBlockRegisterIDs': (['addressBlockID'], 'registerIDs', 'string'),
    'getMemoryMapElementIDs': (['elementID'], 'memoryMapElementIDs', 'array'),
    'getMemoryMapElementType': (['memoryMapElementID'], 'type', 'string'),
    'getMemoryMapAddressUnitBits': (['memoryMapID'], 'addressUnitBits', 'positiveInteger'),
    'getMemoryMapRemapElementIDs': (['memoryMapID'], 'memoryRemapIDs', 'array'),
    'getMemoryRemapStateID': (['memoryRemapID'], 'remapStateID', 'string'),
    'getMemoryMapBitsInLAU': (['memoryMapID'], 'value', 'positiveInteger'),
    'getSubspaceMapMasterID': (['subspaceMapID'], 'interfaceID', 'string'),
    'getSubspaceMapBaseAddress': (['subspaceMapID'], 'value', 'spiritNumberType'),
    'getBusInterfaceMasterAddressSpaceID': (['interfaceID'], 'addressSpaceID', 'string'),
    'getBusInterfaceMasterBaseAddress': (['interfaceID'], 'spiritNumberTypeValue', 'spiritNumberType'),
    'getBusInterfaceSlaveMemoryMapID': (['interfaceID'], 'memoryMapID', 'string'),
    'getBusInterfaceSlaveBridgeIDs': (['interfaceID'], 'bridgeIDs', 'array'),
    'getBridgeMasterID': (['bridgeID'], 'interfaceID', 'string'),
    'getBridgeIsOpaque': (['bridgeID'], 'booleanValue', 'boolean'),
    'getBusInterfaceMirroredSlaveRemapAddressIDs': (['interfaceID'], 'remapAddressIDs', 'array'),
    'getRemapAddressValue': (['remapAddressID'], 'spiritNumberTypeValue', 'spiritNumberType'),
    'getRemapAddressRemapStateID': (['remapAddressID'], 'remapStateID', 'string'),
    'getBusInterfaceMirroredSlaveRange': (['interfaceID'], 'spiritNumberTypeValue', 'spiritNumberType'),
    'getBusInterfaceMonitorInterfaceMode': (['interfaceID'], 'value', 'string'),
    'getBusInterfaceConnectionRequired': (['interfaceID'], 'booleanValue', 'boolean'),
    'getBusInterfaceBitSteering': (['interfaceID'], 'bitSteeringValue', 'string'),
    'getComponentInstanceName': (['componentInstanceID'], 'value', 'string'),
    'getComponentInstanceVLNV': (['componentInstanceID'], 'vlnvValue', 'array'),
    'getComponentInstanceComponentID': (['componentInstanceID'], 'componentID', 'string'),
    'getComponentInstanceConfigurableElementIDs': (['componentInstanceID'], 'configurableElementIDs', 'array'),
    'getComponentVLNV': (['componentID'], 'vlnvValue', 'array'),
    'getComponentElementType': (['componentID'], 'componentElementType', 'string'),
    'getChannelBusInterfaceIDs': (['channelID'], 'interfaceIDs', 'array'),
    'getComponentAddressSpaceIDs': (['componentID'], 'addressSpaceIDs', 'array'),
    'getComponentRemapStateIDs': (['componentID'], 'remapStateIDs', 'array'),
    'getComponentBusInterfaceIDs': (['componentID'], 'interfaceIDs', 'array'),
    'getComponentChannelIDs': (['componentID'], 'channelIDs', 'array'),
    'getComponentPortIDs': (['componentID'], 'portIDs', 'array'),
    'getComponentModelParameterIDs': (['componentID', 'usageType'], 'parameterIDs', 'array'),
    'getComponentGeneratorIDs': (['componentID'], 'generatorIDs', 'array'),
    'getComponentChoiceIDs': (['componentID'], 'choiceIDs', 'array'),
    'getComponentFileSetIDs': (['componentID'], 'fileSetIDs', 'array'),
    'getComponentCpuIDs': (['componentID'], 'cpuIDs', 'array'),
    'getCpuAddressSpaceIDs': (['cpuID'], 'addressSpaceIDs', 'array'),
    'getComponentOtherClockDriverIDs': (['componentID'], 'clockDriverIDs', 'array'),
    'getComponentMemoryMapIDs': (['componentID'], 'memoryMapIDs', 'array'),
    'getDesignID': (['top:bool'], 'designID', 'string'),
    'getDesignVLNV': (['designID'], 'vlnvValue', 'array'),
    'getDesignComponentInstanceIDs': (['designID'], 'componentInstanceIDs', 'array'),
    'getComponentInstanceID': (['designID', 'instanceName'], 'componentInstanceID', 'string'),
    'getDesignInterconnectionIDs': (['designID'], 'interconnectionIDs', 'array'),
    'getInterconnectionActiveInterfaces': (['interconnectionID'], 'activeInterfaceValue', 'array'),
    'getDesignInterconnectionAbstractorInstanceIDs': (['interconnectName', 'designID'], 'abstractorInstanceIDs', 'array'),
    'getDesignMonitorInterconnectionIDs': (['designID'], 'monitorInterconnectionIDs', 'array'),
    'getMonitorInterconnectionInterfaces': (['monitorInterconnectionID'], 'interconnectInterfaceValue', 'array'),
    'getDesignAdHocConnectionIDs': (['designID'], 'adHocConnectionIDs', 'array'),
    'getAdHocConnectionTiedValue': (['adHocConnectionID'], 'value', 'string'),
    'getAdHocConnectionInternalPortReferenceIDs': (['adHocConnectionID'], 'adHocInternalPortReferenceIDs', 'array'),
    'getAdHocConnectionInternalPortReferenceDetails': (['adHocInternalPortReferenceID'], 'details', 'array'),
    'getAdHocConnectionExternalPortReferenceIDs': (['adHocConnectionID'], 'adHocExternalPortReferenceIDs', 'array'),
    'getAdHocConnectionExternalPortDetails': (['adHocExternalPortReferenceID'], 'details', 'array'),
    'getDesignHierConnectionIDs': (['designID'], 'hierConnectionIDs', 'array'),
    'getHierConnectionDetails': (['hierConnectionID'], 'values', 'array'),
    'addComponentInstance': (['designID', 'vlnvValue:list', 'instanceName', 'displayName', 'description'], 'componentInstanceID', 'string'),
    'removeComponentInstance': (['componentInstanceID'], 'status', 'boolean'),
    'replaceComponentInstance': (['designID', 'componentInstanceID', 'vlnvValue:list'], 'status', 'boolean'),
    'addInterconnection': (['designID', 'component1Ref', 'interface1Ref', 'component2Ref', 'interface2Ref', 'name', 'displayName', 'description'], 'interconnectionID', 'string'),
    'removeInterconnection': (['designID', 'component1Ref', 'interface1Ref', 'component2Ref', 'interface2Ref'], 'status', 'boolean'),
    'addHierConnection': (['designID', 'interfaceRef', 'componentRef', 'busRef'], 'hierConnectionID', 'string'),
    'removeHierConnection': (['designID', 'componentRef', 'busRef'], 'status', 'boolean'),
    'addAdHocConnection': (['designID', 'name', 'displayName', 'description', 'componentRef', 'portRef', 'left', 'right', 'tiedValue'], 'adHocConnectionID', 'string'),
    'addAdHocInternalPortReference': (['designID', 'adHocConnectionID', 'componentRef', 'portRef', 'left', 'right'], 'adHocInternalPortReferenceID', 'string'),
    'addAdHocExternalPortReference': (['designID', 'adHocConnectionID', 'portRef', 'left', 'right'], 'adHocExternalPortReferenceID', 'string'),
    'removeAdHocInternalPortReference': (['designID', 'adHocConnectionID', 'componentRef', 'portRef'], 'status', 'boolean'),
    'removeAdHocExternalPortReference': (['designID', 'adHocConnectionID', 'portRef'], 'status', 'boolean'),
    'getFileName': (['fileID', 'resolve:bool'], 'name', 'string'),
    'getFileSetFileIDs': (['fileSetID'], 'fileIDs', 'array'),
    'getFileType': (['fileID'], 'value', 'array'),
    'getFileIsIncludeFile': (['fileID'], 'booleanValue', 'boolean'),
    'getFileLogicalName': (['fileID'], 'value', 'string'),
    'getFileLogicalNameDefault': (['fileID'], 'booleanValue', 'boolean'),
    'getInterfaceMode': (['interfaceID'], 'value', 'string'),
    'getVendorExtensions': (['elementID'], 'value', 'string'),
    'getVendorAttribute': (['elementID', 'attrName'], 'attrValue', 'string'),
    'getParameterIDs': (['elementID'], 'parameterIDs', 'array'),
    'getValue': (['elementID'], 'value', 'string'),
    'getValueAttribute': (['elementID', 'attrName'], 'value', 'string'),
    'getModelParameterDataType': (['parameterID'], 'value', 'string'),
    'getModelParameterUsageType': (['parameterID'], 'value', 'string'),
    'getName': (['elementID'], 'name', 'string'),
    'getDescription': (['elementID'], 'description', 'string'),
    'getDisplayName': (['elementID'], 'displayName', 'string'),
    'getChoiceName': (['choiceID'], 'value', 'string'),
    'getChoiceEnumerationIDs': (['choiceID'], 'choiceEnumerationIDs', 'array'),
    'getChoiceEnumerationValue': (['choiceEnumerationID'], 'value', 'string'),
    'getChoiceEnumerationText': (['choiceEnumerationID'], 'text', 'string'),
    'getChoiceEnumerationHelp': (['choiceEnumerationID'], 'help', 'string'),
    'getConfigurableElementDetails': (['configurableElementID'], 'configurableElementDetailsValue', 'array'),
    'getXMLForVLNV': (['vlnvValue:list'], 'xmlText', 'string'),
    'getGeneratorContextComponentInstanceID': (['generatorName'], 'componentInstanceID', 'string'),
    'message': (['severity', 'message'], 'status', 'boolean'),
    'getErrorMessage': (['callerIdent'], 'message', 'string'),
    'getWarningCount': (['callerIdent'], 'count', 'integer'),
    'setVendorExtensions': (['elementID', 'extensionText'], 'status', 'boolean'),
    'setVendorAttribute': (['elementID', 'attrName', 'attrValue'], 'status', 'integer'),
    'setValue': (['elementID', 'value'], 'status', 'boolean'),
    'getPortStyle': (['portID'], 'value', 'string'),
    'getPortDirection': (['portID'], 'value', 'string'),
    'getPortMaxAllowedConnections': (['portID'], 'value', 'string'),
    'getPortMinAllowedConnections': (['portID'], 'value', 'string'),
    'getRemapStatePortPortIndex': (['remapStatePortID'], 'value', 'string'),
    'getRemapStatePortPortValue': (['remapStatePortID'], 'spiritNumberTypeValue', 'spiritNumberType'),
    'getRemapStatePortIDs': (['remapStateID'], 'remapStatePortIDs', 'array'),
    'getViewEnvIdentifiers': (['viewID'], 'envIdentifiersValue', 'array'),
    'getViewLanguage': (['viewID'], 'value', 'string'),
    'getViewFileSetIDs': (['viewID'], 'fileSetIDs', 'array'),
}

# Extension operations: name -> (arguments, reply child); replies are text.
EXTENSION = {
    'hvkTGIExtaddFile': (['fileName', 'filePath', 'fileSet'], 'pReturnStatus'),
    'hvkTGIExtinvokeGenerator': (['vlnvID', 'params'], 'pStatus'),
    'hvkTGIExtGetPortTiedAttribute': (['port-id'], 'pRetAttribute'),
    'hvkTGIExtRenameTopLevelPort': (['port-id', 'sName'], 'pRetStatus'),
    'hvkTGIExtRemoveTopLevelPort': (['port-id'], 'pReturnValue'),
    'hvkTGIExtGetConnAdHocConnectionId': (['port-id'], 'pReturnValue'),
    'hvkTGIExtGetInstanceControl': (['component-id', 'sControlType'], 'pReturnValue'),
    'hvkTGIExtSetInstanceControl': (['component-id', 'sControlType', 'bValue:bool'], 'pReturnValue'),
    'hvkTGIExtGetSubsystemInstanceIds': (['instance-id'], 'pReturnValue'),
    'hvkTGIExtReconcileInstance': (['instance-id'], 'pReturnValue'),
}

XSI_TYPE = {
    'string': 'xsd:string',
    'boolean': 'xsd:boolean',
    'integer': 'xsd:integer',
    'nonNegativeInteger': 'xsd:nonNegativeInteger',
    'positiveInteger': 'xsd:positiveInteger',
    'spiritNumberType': 'spirit:spiritNumberType',
}

# What a normal reply carries, by reply type. Texts hold non-ASCII
# characters so that UTF-8 must pass through unchanged.
NORMAL_TEXT = 'r\u00e9ponse \u2713'
NORMAL_INTEGER = '42'
NORMAL_ITEMS = ['a', '\u00fc', 'c']

ENVELOPE = ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<env:Envelope xmlns:env="' + ENV + '" xmlns:enc="' + ENC + '" xmlns:xsi="' + XSI + '"'
            ' xmlns:xsd="http://www.w3.org/2001/XMLSchema"'
            ' xmlns:spirit="http://www.spiritconsortium.org/XMLSchema/SPIRIT/1.4"'
            ' xmlns:tgi="' + TGI + '" xmlns:hx="' + EXT + '">'
            '<env:Body>%s</env:Body></env:Envelope>')

GARBAGE = 'this is <not xml'

FAULT = ENVELOPE % ('<env:Fault><faultcode>env:Server</faultcode>'
                    '<faultstring>refused</faultstring></env:Fault>')


def escape(text):
    return ''.join('%%%02X' % ord(c) if c in '%\t\n\r|' else c for c in text)


def unescape(text):
    """The inverse of escape."""
    out, i = [], 0
    while i < len(text):
        if text[i] == '%' and i + 3 <= len(text):
            out.append(chr(int(text[i + 1:i + 3], 16)))
            i += 3
        else:
            out.append(text[i])
            i += 1
    return ''.join(out)


def xml_text(text):
    return text.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')


def encoded_array(items, declared=None):
    """items: texts, or None for a nil item."""
    count = len(items) if declared is None else declared
    body = ''.join('<item xsi:nil="true"/>' if item is None else
                   '<item xsi:type="xsd:string">%s</item>' % xml_text(item) for item in items)
    return ' xsi:type="enc:Array" enc:arrayType="xsd:string[%d]">%s' % (count, body)


def reply_child(mode, child, rtype, text):
    """The reply child element for the mode, or "" for none."""
    if mode == 'missing':
        return ''
    name = child + 'X' if mode == 'misnamed' else child
    if rtype == 'array':
        content = {'nil': encoded_array(['a', None, 'c']),
                   'short': encoded_array(['a', 'b'], declared=4),
                   'empty': encoded_array([])}.get(mode, encoded_array(NORMAL_ITEMS))
        return '<%s%s</%s>' % (name, content, name)
    if text is None:
        text = {'boolean': 'true', 'integer': NORMAL_INTEGER, 'nonNegativeInteger': NORMAL_INTEGER,
                'positiveInteger': NORMAL_INTEGER}.get(rtype, NORMAL_TEXT)
    return '<%s xsi:type="%s">%s</%s>' % (name, XSI_TYPE[rtype], xml_text(text), name)


def check_children(element, expected, encoded):
    """Returns (problem or None, logged argument fields)."""
    fields = []
    children = list(element)
    names = [c.tag for c in children]
    wanted = [a.split(':')[0] for a in expected]
    if names != wanted:
        return 'children %s instead of %s' % (names, wanted), fields
    for child, declared in zip(children, expected):
        kind = declared.split(":")[1] if ":" in declared else "text"
        xsi_type = child.get('{%s}type' % XSI)
        if kind == 'list':
            if not encoded:
                return 'array in a literal message', fields
            array_type = child.get('{%s}arrayType' % ENC, '')
            items = list(child)
            if array_type != 'xsd:string[%d]' % len(items) or any(i.tag != 'item' for i in items):
                return 'array %s with %d items' % (array_type, len(items)), fields
            value = '|'.join([array_type] + [escape(i.text or '') for i in items])
            fields.append('arg:%s=%s' % (child.tag, value))
            continue
        if xsi_type is not None:
            return 'type attribute on %s' % child.tag, fields
        if len(child):
            return '%s has children' % child.tag, fields
        value = child.text or ''
        if kind == 'bool' and value not in ('true', 'false'):
            return '%s is not a boolean' % child.tag, fields
        fields.append('arg:%s=%s' % (child.tag, escape(value)))
    return None, fields


def examine(body, headers):
    """Returns (op, namespace, problem or None, argument fields)."""
    try:
        root = ET.fromstring(body)
    except ET.ParseError as e:
        return '', '', 'not XML: %s' % e, []
    if root.tag != '{%s}Envelope' % ENV:
        return '', '', 'no SOAP 1.1 envelope', []
    soap_body = root.find('{%s}Body' % ENV)
    if soap_body is None or len(soap_body) != 1:
        return '', '', 'body without exactly one element', []
    element = soap_body[0]
    if not element.tag.startswith('{'):
        return element.tag, '', 'unqualified operation element', []
    namespace, op = element.tag[1:].split('}')
    # The style holds for the element that carries it and everything inside.
    style = next((e.get('{%s}encodingStyle' % ENV) for e in (element, soap_body, root)
                  if e.get('{%s}encodingStyle' % ENV) is not None), None)
    if namespace == TGI and op in STANDARD:
        if style != ENC:
            return op, namespace, 'no SOAP encoding style', []
        problem, fields = check_children(element, STANDARD[op][0], True)
    elif namespace == EXT and op in EXTENSION:
        if style is not None:
            return op, namespace, 'encoding style on a literal message', []
        problem, fields = check_children(element, EXTENSION[op][0], False)
    else:
        return op, namespace, 'unknown operation', []
    if headers.get('SOAPAction') != '""':
        problem = problem or 'SOAPAction %r' % headers.get('SOAPAction')
    return op, namespace, problem, fields


class HostModel:
    """The instance, its component and the component's model parameters."""

    def __init__(self, options):
        self.design = options.design
        self.instance = options.instance
        self.instance_id = options.instance_id
        self.component = options.component
        # id -> [name, value], and the ids in the host's order
        self.params = {}
        self.order = []
        for pid, name, value in options.param or []:
            if pid not in self.params:
                self.order.append(pid)
            self.params[pid] = [name, value]
        self.instance_vlnv = options.instance_vlnv or []
        self.component_vlnv = options.component_vlnv or []
        self.read_only = list(options.read_only)
        self.unstored = list(options.unstored)
        self.stored_as = list(options.stored_as)
        self.unlisted = list(options.unlisted)
        # setValue requests so far, by parameter id; lists of the component's parameters so far.
        self.set_count = {}
        self.list_count = 0

    def reply(self, op, args):
        """(reply value) for an operation it models, or None for the others.
        A list reply is a Python list, a boolean one True or False. The empty
        id names nothing, even when the test left an id empty."""
        if op == 'init':
            return True
        if op == 'end':
            return '0'
        instance = self.instance_id and args.get('componentInstanceID') == self.instance_id
        component = self.component and args.get('componentID') == self.component
        if op == 'getComponentInstanceID':
            known = args.get('designID') == self.design and args.get('instanceName') == self.instance
            return self.instance_id if known else ''
        if op == 'getComponentInstanceComponentID':
            return self.component if instance else ''
        if op == 'getComponentInstanceVLNV':
            return list(self.instance_vlnv) if instance else []
        if op == 'getComponentVLNV':
            return list(self.component_vlnv) if component else []
        if op == 'getComponentModelParameterIDs':
            # The usage type "" asks for all of them.
            if not component or args.get('usageType') != '':
                return []
            self.list_count += 1
            return [pid for pid in self.order if not applies(self.unlisted, pid, self.list_count)]
        if op == 'getValueAttribute':
            param = self.params.get(args.get('elementID'))
            return param[0] if param and args.get('attrName') == 'spirit:name' else ''
        if op == 'getValue':
            param = self.params.get(args.get('elementID'))
            return param[1] if param else ''
        if op == 'setValue':
            pid = args.get('elementID')
            param = self.params.get(pid)
            self.set_count[pid] = self.set_count.get(pid, 0) + 1
            if applies(self.read_only, pid, self.set_count[pid]):
                return False
            if applies(self.unstored, pid, self.set_count[pid]):
                return bool(param)
            for entry, stored in self.stored_as:
                if param and applies([entry], pid, self.set_count[pid]):
                    param[1] = stored
                    return True
            if param:
                param[1] = args.get('value', '')
            return bool(param)
        return None


def model_reply(op, child_name, rtype, value):
    """The reply envelope of a modelled operation."""
    if rtype == 'array':
        child = '<%s%s</%s>' % (child_name, encoded_array(value), child_name)
    else:
        text = ('true' if value else 'false') if rtype == 'boolean' else value
        child = '<%s xsi:type="%s">%s</%s>' % (child_name, XSI_TYPE[rtype], xml_text(text), child_name)
    response = '<tgi:%sResponse env:encodingStyle="%s">%s</tgi:%sResponse>' % (op, ENC, child, op)
    return ENVELOPE % response


def host_path(text):
    """A path as a host on this machine reads it: either separator, variables expanded."""
    return os.path.expandvars(text.replace('\\', '/'))


def run_ram_generator(params):
    """Writes the RAM module the request named by the params asks for; returns its path or None."""
    items = params.split(';')
    pairs = dict(zip(items[0:-1:2], items[1::2]))
    try:
        with open(host_path(pairs.get('GENFILE', '')), encoding='utf-8', errors='replace') as request:
            lines = request.read().split('\n')
    except OSError:
        return None
    settings = {}
    for line in lines:
        key, colon, value = line.rstrip('\r').partition(':')
        if colon and key.strip() not in settings:
            settings[key.strip()] = value
    design = settings.get('DESIGN', '')
    if not design:
        return None
    vhdl = settings.get('OUTFORMAT') == 'VHDL'
    folder = host_path(settings.get('DESDIR', pairs.get('DESDIR', '')))
    path = os.path.join(folder, design + ('.vhd' if vhdl else '.v'))
    text = ('entity %s is\nend entity;\n' if vhdl else 'module %s;\nendmodule\n') % design
    try:
        if folder:
            os.makedirs(folder, exist_ok=True)
        with open(path, 'w', encoding='utf-8', newline='\n') as module:
            module.write(text)
    except OSError:
        return None
    return path


# How far into a request the peer looks for the operation it may hang up on.
REQUEST_HEAD = 4096


def operation_in(head):
    """The local name of the first element inside the SOAP body the start of a request shows, or ""."""
    found = re.search(rb'<(?:[\w.-]+:)?Body\b[^>]*>\s*<(?:[\w.-]+:)?([\w.-]+)', head)
    return found.group(1).decode('ascii') if found else ''


def client_left(connection, seconds):
    """Whether the client closed its side of the connection, waiting up to
    `seconds` for it to."""
    ready, _, _ = select.select([connection], [], [], seconds)
    try:
        return bool(ready) and connection.recv(1, socket.MSG_PEEK) == b''
    except OSError:
        return True


def applies(entries, name, count=1):
    """Whether one of the option's entries ("NAME", "NAME@N" or "NAME@N+")
    names `name` for its `count`th request."""
    for entry in entries:
        base, at, which = entry.partition('@')
        if base != name:
            continue
        if not at or count == int(which.rstrip('+')) or (which.endswith('+') and count > int(which[:-1])):
            return True
    return False


def answer(mode, op, namespace, text, model=None, args=None, fault_ops=(), garbage_ops=(), missing_ops=(),
           empty_ops=(), count=1):
    """(HTTP status, content type, body) for the request, the `count`th for its operation."""
    if applies(fault_ops, op, count):
        return 500, 'text/xml; charset=utf-8', FAULT
    if applies(garbage_ops, op, count):
        return 200, 'text/xml', GARBAGE
    missing = applies(missing_ops, op, count)
    if missing and namespace == EXT:
        return 200, 'text/xml; charset=utf-8', ENVELOPE % '<hx:%sResponse></hx:%sResponse>' % (op, op)
    if (missing or applies(empty_ops, op, count)) and namespace == TGI and op in STANDARD:
        child_name, rtype = STANDARD[op][1], STANDARD[op][2]
        child = ('' if missing else
                 model_reply(op, child_name, rtype, [] if rtype == 'array' else '').split('<env:Body>')[1]
                 .split('</env:Body>')[0])
        if missing:
            child = '<tgi:%sResponse env:encodingStyle="%s"></tgi:%sResponse>' % (op, ENC, op)
        return 200, 'text/xml; charset=utf-8', ENVELOPE % child
    if model is not None and namespace == TGI and op in STANDARD:
        value = model.reply(op, args or {})
        if value is not None:
            return 200, 'text/xml; charset=utf-8', model_reply(op, STANDARD[op][1], STANDARD[op][2], value)
    if mode == 'notfound':
        return 404, 'text/plain', 'no such service'
    if mode == 'garbage':
        return 200, 'text/xml', GARBAGE
    if mode == 'fault':
        return 500, 'text/xml; charset=utf-8', FAULT
    if namespace == EXT:
        child = reply_child(mode, EXTENSION[op][1], 'string', text)
        return 200, 'text/xml; charset=utf-8', ENVELOPE % '<hx:%sResponse>%s</hx:%sResponse>' % (op, child, op)
    if op not in STANDARD:
        return 500, 'text/xml; charset=utf-8', FAULT
    child_name, rtype = STANDARD[op][1], STANDARD[op][2]
    child = reply_child(mode, child_name, rtype, text if op in ('init', 'end') else None)
    response = '<tgi:%sResponse env:encodingStyle="%s">%s</tgi:%sResponse>' % (op, ENC, child, op)
    return 200, 'text/xml; charset=utf-8', ENVELOPE % response


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--log', required=True)
    parser.add_argument('--requests', type=int, default=0)
    parser.add_argument('--mode', default='normal')
    parser.add_argument('--text')
    parser.add_argument('--seconds', type=float, default=20.0)
    parser.add_argument('--fault-op', action='append', default=[])
    parser.add_argument('--stall-op', action='append', default=[])
    parser.add_argument('--trickle-op', action='append', default=[])
    parser.add_argument('--garbage-op', action='append', default=[])
    parser.add_argument('--hangup-op', action='append', default=[])
    parser.add_argument('--missing-op', action='append', default=[])
    parser.add_argument('--empty-op', action='append', default=[])
    parser.add_argument('--lose-op', action='append', default=[])
    parser.add_argument('--read-only', action='append', default=[])
    parser.add_argument('--unstored', action='append', default=[])
    parser.add_argument('--stored-as', nargs=2, action='append', default=[], metavar=('ID', 'VALUE'))
    parser.add_argument('--unlisted', action='append', default=[])
    parser.add_argument('--ram-generator', action='store_true')
    parser.add_argument('--hold-op', action='append', default=[])
    parser.add_argument('--late-op', action='append', default=[])
    parser.add_argument('--release')
    parser.add_argument('--design', default='')
    parser.add_argument('--instance', default='')
    parser.add_argument('--instance-id', default='')
    parser.add_argument('--component', default='')
    parser.add_argument('--param', nargs=3, action='append', metavar=('ID', 'NAME', 'VALUE'))
    parser.add_argument('--instance-vlnv', nargs='*')
    parser.add_argument('--component-vlnv', nargs='*')
    options = parser.parse_args()
    model = HostModel(options) if options.mode == 'host' else None

    log = open(options.log, 'w', encoding='utf-8', newline='\n')
    served = [0]
    # Requests so far, by operation.
    counts = {}
    # The params of RAM generator requests whose callers left, to run once released.
    late = []
    deadline = time.monotonic() + options.seconds

    class Server(socketserver.TCPServer):
        # Connections of stalled requests: kept open, so the client hears nothing.
        held = []

        def shutdown_request(self, request):
            if any(request is connection for connection in self.held):
                return
            super().shutdown_request(request)

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.1'

        def hang_up(self, op):
            """Drops the connection with the request body (or the rest of it) unread."""
            log.write('op=%s\tns=\tmethod=POST\taction=\tpath=\tcheck=hung up\n' % op)
            log.flush()
            self.close_connection = True
            served[0] += 1

        def trickle(self):
            """A reply that never ends, a byte at a time, until the client gives up."""
            self.send_response(200)
            self.send_header('Content-Type', 'text/xml; charset=utf-8')
            self.send_header('Content-Length', '100000000')
            self.end_headers()
            try:
                while time.monotonic() < deadline:
                    self.wfile.write(b' ')
                    self.wfile.flush()
                    time.sleep(0.1)
            except OSError:
                pass
            self.close_connection = True

        def do_POST(self):
            if options.mode == 'hangup':
                self.hang_up('')
                return
            length = int(self.headers.get('Content-Length') or 0)
            raw = b''
            if options.hangup_op:
                raw = self.rfile.read(min(length, REQUEST_HEAD))
                head_op = operation_in(raw)
                if applies(options.hangup_op, head_op, counts.get(head_op, 0) + 1):
                    counts[head_op] = counts.get(head_op, 0) + 1
                    self.hang_up(head_op)
                    return
            raw += self.rfile.read(length - len(raw))
            op, namespace, problem, fields = examine(raw, self.headers)
            counts[op] = counts.get(op, 0) + 1
            count = counts[op]
            log.write('\t'.join(['op=' + op, 'ns=' + namespace, 'method=POST',
                                 'action=' + escape(self.headers.get('SOAPAction', '')),
                                 'path=' + escape(self.path), 'check=' + escape(problem or 'ok')] + fields) + '\n')
            log.flush()
            if applies(options.hold_op, op, count):
                while not os.path.exists(options.release) and time.monotonic() < deadline:
                    if client_left(self.connection, 0.05):
                        # Nobody to answer: the request is dropped untaken.
                        self.close_connection = True
                        served[0] += 1
                        return
            if applies(options.late_op, op, count):
                while not os.path.exists(options.release) and time.monotonic() < deadline:
                    if client_left(self.connection, 0.05):
                        # The caller left; its RAM generator request runs once released.
                        if options.ram_generator and op == 'hvkTGIExtinvokeGenerator':
                            late.append(dict(f[4:].split('=', 1) for f in fields).get('params', ''))
                        self.close_connection = True
                        served[0] += 1
                        return
            if options.mode == 'stall' or applies(options.stall_op, op, count):
                Server.held.append(self.request)
                self.close_connection = True
                served[0] += 1
                return
            if options.mode == 'trickle' or applies(options.trickle_op, op, count):
                self.trickle()
                served[0] += 1
                return
            args = {k: unescape(v) for k, v in (f[4:].split('=', 1) for f in fields)}
            status, content_type, body = answer(options.mode, op, namespace, options.text, model, args,
                                                options.fault_op, options.garbage_op, options.missing_op,
                                                options.empty_op, count)
            if problem:
                status, content_type, body = 500, 'text/xml; charset=utf-8', FAULT
            elif applies(options.lose_op, op, count):
                # Taken, and the answer never leaves.
                self.close_connection = True
                served[0] += 1
                return
            # A host that refuses the call runs nothing.
            if options.ram_generator and op == 'hvkTGIExtinvokeGenerator' and status == 200:
                run_ram_generator(args.get('params', ''))
            data = body.encode('utf-8')
            self.send_response(status)
            self.send_header('Content-Type', content_type)
            self.send_header('Content-Length', str(len(data)))
            self.send_header('Connection', 'close')
            self.end_headers()
            self.wfile.write(data)
            self.close_connection = True
            served[0] += 1

        def log_message(self, *args):
            pass

    server = Server(('127.0.0.1', 0), Handler)
    print(server.server_address[1], flush=True)
    while (options.requests <= 0 or served[0] < options.requests) and time.monotonic() < deadline:
        ready, _, _ = select.select([server.socket, sys.stdin], [], [], 0.2)
        if sys.stdin in ready and not os.read(sys.stdin.fileno(), 1024):
            break
        if server.socket in ready:
            server.handle_request()
        if late and os.path.exists(options.release):
            for params in late:
                run_ram_generator(unescape(params))
            del late[:]
    for connection in Server.held:
        connection.close()
    server.server_close()
    log.close()
    if model is not None:
        try:
            with open(options.log + '.values', 'w', encoding='utf-8', newline='\n') as values:
                for pid in model.order:
                    values.write('%s\t%s\t%s\n' % (pid, model.params[pid][0], model.params[pid][1]))
        except OSError:
            pass  # the test's folder is already gone


if __name__ == '__main__':
    main()
