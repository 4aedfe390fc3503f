// Where the program's parameter values meet the host's: a store of name,
// value and id entries that is filled from the model parameters of the
// configured instance and written back to them by name. The unit also owns
// the connection, the one TGI client of the run.
#pragma once

#include "framework/pages/Shuttle.h"
#include "host/tgi/Tgiclient.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

class TheFrame;

// Endpoint and the names that identify the configured instance; set by the
// connection that creates the client.
extern std::string gTgiUrl;
extern std::string gTgiDesignName;
extern std::string gTgiInstanceName;

// Trace mask of the host exchange's diagnostics.
extern const char* const kTgiTraceMask;

class ShuttleTgi : public ShuttleStrings {
public:
    ShuttleTgi() = default;
    ~ShuttleTgi() override;

    // Creates the client unless there is one: the SOAP client when the
    // command line names a host endpoint, the in-process test host otherwise.
    void Connect();
    // Appends one entry per model parameter of the configured instance.
    void ReadFromHost();
    // Appends (name, value, host id) per model parameter of the component;
    // a parameter whose name or value the host did not give is left out
    // and named in mUnread.
    void ReadParameters(const std::string& componentId);
    // What became of each value a write set, as (name, value) pairs in the
    // host's order, each with the host's id of its parameter in the list
    // beside it.
    struct Written {
        std::vector<std::pair<std::string, std::string>> taken;    // answered true
        std::vector<std::pair<std::string, std::string>> refused;  // answered false or with a Fault
        // Sent, but no usable answer came (it was lost, garbled or never
        // came): the host may have taken the value.
        std::vector<std::pair<std::string, std::string>> unconfirmed;
        std::vector<std::string> takenIds, refusedIds, unconfirmedIds;
        // The store's names a setValue went out (or was due to go out) for.
        std::vector<std::string> sent;
        // The ids the host's list gave; and, when the list could not be
        // read, the exchange that failed (its operation empty otherwise).
        std::vector<std::string> listed;
        TgiFailure listFailure;
        // The listed ids whose names could not be read, each with the
        // exchange that failed.
        std::vector<std::pair<std::string, TgiFailure>> unnamed;
    };
    // Sets every model parameter of the configured instance whose name is
    // stored; the host's list decides what is sent and in which order. With
    // mbById a parameter takes the entry of its own id (and name), so two
    // parameters of one name each get their own value; an entry without a
    // host's id (kNoShuttleId) goes to every parameter of its name that has
    // no entry of its own.
    Written WriteToHost();
    // What the host holds now under each of these ids, one getValue each,
    // in their order: what a read-back after a write compares. An id whose
    // read failed has no value; the failure is the client's.
    std::vector<std::optional<std::string>> ReadValuesById(const std::vector<std::string>& ids);
    // The VLNV of the instance's component, every item followed by "\".
    std::string GetVlnvPath();
    // Replaces the test host's store by this store's names and values, with
    // the ids Id0 upwards.
    void PublishToTestHost();

    // What the last reads could not give: the parameter list itself (the
    // instance, its component or the list), and the parameters, by name or,
    // when the host did not give that, by id, whose exchanges failed.
    bool mbListUnread = false;
    std::vector<std::string> mUnread;
    // Whether WriteToHost goes by the stored ids (a push, a set-back)
    // rather than by name alone.
    bool mbById = false;

private:
    // The value stored under this id and name, or else the one of this name
    // without a host's id, into msValue.
    bool ExchangeById(const std::string& id, const std::string& name);
};

// Deletes the client (the SOAP client says goodbye to the host) and clears
// the pointer; nothing when there is none.
void DeleteTgiClient();

// Ends the connection when the frame is destroyed.
void ShuttleTgiModuleHook(TheFrame* frame, int phase);
