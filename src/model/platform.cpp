/*
 * Looks up channels, animal fields and time segments by scanning vectors in the order of adding.
 * Channel searches by name or point yield an index or -1, and GetChannel turns a bad index into an
 * empty pointer, so FindChannel needs no check between the two. Duplicate names are not refused on
 * adding, so which match counts depends on the method.
 */
#include "model/platform.h"

#include <algorithm>

#include "base/encoding.h"

std::unique_ptr<CPlatform> g_pPlatform;

namespace {

template <class Item>
bool HasNamed(const std::vector<Item>& items, std::string_view name) {
    return std::ranges::find(items, name, &Item::name) != items.end();
}

template <class Item>
void EraseFirstNamed(std::vector<Item>& items, std::string_view name) {
    const auto found = std::ranges::find(items, name, &Item::name);
    // The test is needed because erasing end() is undefined; an unknown name leaves the vector as
    // it was.
    if (found != items.end()) items.erase(found);
}

}  // namespace

bool CPlatform::DeleteChannel(std::string_view name) {
    const int index = FindChannelIndex(name);
    if (index < 0) return false;
    // Another holder of the counted pointer can keep the channel alive after the erase, so its
    // shapes and buffers are released explicitly first.
    m_channels[index]->ReleaseShapes();
    m_channels[index]->FreeBuffers();
    m_channels.erase(m_channels.begin() + index);
    return true;
}

CountedPtr<CChannel> CPlatform::GetChannel(int index) const {
    return index >= 0 && index < GetChannelCount() ? m_channels[index] : nullptr;
}

CountedPtr<CChannel> CPlatform::FindChannel(std::string_view name) const {
    return GetChannel(FindChannelIndex(name));
}

int CPlatform::FindChannelIndex(std::string_view name) const {
    for (int i = 0; i < GetChannelCount(); ++i) {
        if (m_channels[i]->GetName() == name) return i;
    }
    return -1;
}

int CPlatform::FindChannelAt(int x, int y) const {
    for (int i = 0; i < GetChannelCount(); ++i) {
        const auto& outline = m_channels[i]->GetOutline();
        // Contains counts the edges as inside, so outlines that touch share points and the lower
        // index wins: with 100 to 200 and 200 to 300 side by side, x = 200 belongs to the first.
        if (outline && outline->Contains(x, y)) return i;
    }
    return -1;
}

int CPlatform::GetChannelID(std::string_view name) const {
    int id = kNoId;
    for (const auto& channel : m_channels) {
        // The loop runs on after a match: two channels of one name with ids 5 and 9 give 9, while
        // FindChannel returns the one with id 5.
        if (channel->GetName() == name) id = channel->ChannelID;
    }
    return id;
}

std::string CPlatform::GetChannelNameByID(int id) const {
    std::string name;
    for (const auto& channel : m_channels) {
        if (channel->ChannelID == id) name = channel->GetName();
    }
    return name;
}

bool CPlatform::HasAnimalField(std::string_view name) const {
    return HasNamed(m_fields, name);
}

void CPlatform::DeleteAnimalField(std::string_view name) {
    EraseFirstNamed(m_fields, name);
}

void CPlatform::AddTimeSegment(std::string_view name, int start, int end) {
    m_segments.push_back({CutToByteLength(name, TimeSegment::kMaxNameBytes), start, end});
}

bool CPlatform::HasTimeSegment(std::string_view name) const {
    return HasNamed(m_segments, name);
}

void CPlatform::RemoveTimeSegment(std::string_view name) {
    EraseFirstNamed(m_segments, name);
}
