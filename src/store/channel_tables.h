#pragma once

#include "model/platform.h"
#include "store/table.h"

/// One row for each channel of a platform. The background is written and read only for a platform
/// with a non-uniform one.
class CPlatformChannelTable : CTable {
public:
    explicit CPlatformChannelTable(CDataBase& database) : CTable(database, "PlatformChannel") {}

    /// The new row's id, or `kNoId`.
    int Insert(const CPlatform& platform, const CChannel& channel);
    /// Writes the columns that the channel change bits select.
    void Update(const CPlatform& platform, const CChannel& channel, int bits);
    /// A channel with the default ruler; empty when no row with a name has that id.
    CountedPtr<CChannel> Read(const CPlatform& platform, int id);
    /// Empty when there is no such row.
    std::string ReadName(int id);
    std::vector<int> GetChannelIDs(const std::string& platformName);
    void Delete(int id);

private:
    void LoadBackground(CChannel& channel);
};

/// One row for each channel, with its ruler.
class CRulerTable : CTable {
public:
    explicit CRulerTable(CDataBase& database) : CTable(database, "Ruler") {}

    void Insert(const CChannel& channel);
    /// A channel that has no row gets one.
    void Update(const CChannel& channel);
    /// A channel that has no row keeps its ruler.
    void Read(CChannel& channel);
    void Delete(int channelId);
};
