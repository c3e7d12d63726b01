/*
 * Helpers that take an explicit TDtStorage: writing a variant's text, removing children of a
 * section, copying a file to a backup, and window placement. The delete and window functions first
 * check the section with storage.Owns, so a section of another storage is left alone or reads as
 * nothing stored.
 */
#include "XmlUtilLd.h"

#include "StoreInternal.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace LdXml {

TDtNode* XmlWriteVar(TDtNode* section, std::string_view name, const TXmlVariant& value)
{
    if (!IsSection(section))
        return nullptr;
    return OwnerStorage(section)->SetValue(section, name, value.ToText());
}

void XmlDeleteSections(TDtStorage& storage, TDtNode* section)
{
    if (!IsSection(section) || !storage.Owns(section))
        return;
    // The nodes are collected before any is deleted, so the walk never follows the Next of a node
    // already removed. The collection starts at the first section and follows Next from there.
    std::vector<TDtNode*> doomed;
    std::size_t steps = 0;  // a corrupted list cannot grow this forever
    for (TDtNode* n = XmlFirstSection(section); n && XmlIsLiveNode(n) && steps < xmlstore::kLookupWalkBound; n = n->Next, ++steps)
        doomed.push_back(n);
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it)
        storage.DeleteNode(section, *it);
}

bool XmlBackupCopy(const std::string& fileName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path source(fileName);
    if (!fs::is_regular_file(source, ec))
        return false;
    fs::path backup = source;
    // "cfg.xml" becomes "cfg.~xml", and any older copy is overwritten. The error_code overloads
    // report failure through `false` instead of throwing.
    backup.replace_extension(".~xml");
    return fs::copy_file(source, backup, fs::copy_options::overwrite_existing, ec) && !ec;
}

void XmlSaveWindowPos(const IWindowGeometry* window, TDtStorage& storage, TDtNode* section, bool positionOnly)
{
    // A section owned by another storage saves nothing.
    if (storage.Owns(section))
        xmlwindow::Save(window, section, {}, positionOnly);
}

void XmlLoadWindowPos(IWindowGeometry* window, TDtStorage& storage, const TDtNode* section,
                      TWindowBounds& rect, bool apply, bool positionOnly)
{
    // A section of another storage reads as nothing stored.
    xmlwindow::Load(window, storage.Owns(section) ? section : nullptr, {}, rect, apply, positionOnly,
                    {true, false});
}

} // namespace LdXml
