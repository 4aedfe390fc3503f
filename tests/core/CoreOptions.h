// The command-line store as a run with these options would build it, plus
// device-table rows as the table script would add them. The store is
// process-wide, so every case sets it up afresh.
#pragma once

#include "framework/base/CommandLine.h"

#include <string>
#include <utility>
#include <vector>

using TableRows = std::vector<std::pair<std::string, std::string>>;

inline void UseOptions(const std::vector<std::string>& options, const TableRows& rows = {})
{
    CommandLine::Release();
    std::vector<std::string> args{"zerulkan"};
    args.insert(args.end(), options.begin(), options.end());
    CommandLine::SetProcessArgs(args);
    for (const auto& [key, value] : rows)
        CommandLine::SetParam(key, value);
}

inline void ForgetOptions()
{
    CommandLine::Release();
    CommandLine::SetProcessArgs({});
}

// The rows of the die TKR050T and its family, as the device tables hold them.
inline const TableRows& Tkr050Rows()
{
    static const TableRows rows = {{"LSRAM_SIZE_X050", "1242"}, {"URAM_SIZE_X050", "72"}};
    return rows;
}
