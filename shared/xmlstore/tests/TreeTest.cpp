// The data tree: building, lookups, edits, node references and walks over
// damaged lists.

#include "XmlDsq4.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Tests the in-memory tree of TDtStorage: sections opened and closed as a stack, and values added
// or replaced under a section. It also covers names compared without case and pooled by reference
// count, nodes deleted and moved, and pointer checks that must not fault on foreign or stale
// addresses. Further tests check walks that cut damaged child lists instead of looping.
// ChildNames, used throughout, lists a section's children in order through Children(). Each test
// builds its own storage, so no state is shared between tests.
std::vector<std::string> ChildNames(const TDtNode* s) {
  std::vector<std::string> names;
  for (TDtNode* c : s->Children()) names.push_back(c->NameStr());
  return names;
}

using Names = std::vector<std::string>;

// The first OpenSection becomes Root and each later one becomes a child of the section open before
// it; CloseAllSections empties the open stack, so CurrentSection is null.
TEST(Tree, OpenSectionBuildsRootThenChildren) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* main = s.OpenSection("main");
  s.CloseAllSections();
  ASSERT_EQ(s.Root(), root);
  EXPECT_EQ(root->Parent(), nullptr);
  EXPECT_EQ(ChildNames(root), Names{"main"});
  EXPECT_EQ(main->Parent(), root);
  EXPECT_EQ(s.CurrentSection(), nullptr);

  // With Root present and nothing open, a new top-level section joins Root.
  TDtNode* x = s.OpenSection("x");
  EXPECT_EQ(x->Parent(), root);
  EXPECT_EQ(ChildNames(root), (Names{"main", "x"}));
  // Root carries nfHasSections because it has section children.
  EXPECT_TRUE(root->Flags & nfHasSections);
}

// CloseSection with a name closes only the innermost open section, and only if the name matches
// ignoring case; without a name it closes the innermost one and returns false once nothing is
// open.
TEST(Tree, CloseSectionMatchesNameWithoutCase) {
  TDtStorage s;
  s.OpenSection("root");
  TDtNode* main = s.OpenSection("main");
  EXPECT_FALSE(s.CloseSection("other"));
  EXPECT_EQ(s.CurrentSection(), main);
  EXPECT_FALSE(s.CloseSection("root")) << "an outer section is never closed by its name";
  EXPECT_TRUE(s.CloseSection("Main"));
  EXPECT_TRUE(s.CloseSection());
  EXPECT_FALSE(s.CloseSection());
}

TEST(Tree, NamesCompareWithoutCaseOverWindows1250) {
  struct Case {
    std::string a, b;
    bool same;
  } cases[] = {
      {"Movie", "MOVIE", true},
      {"\xe8\xed\x9a\x9e\xfd", "\xc8\xcd\x8a\x8e\xdd", true},  // číšžý / ČÍŠŽÝ
      {"\xf9", "\xd9", true},                                  // ů / Ů
      {"\xf7", "\xd7", false},                                 // ÷ is no letter
      {"abc", "abd", false},
      {"ab", "abc", false},
  };
  // SameName folds case for Windows-1250 letters as well as ASCII, but a byte whose counterpart is
  // no letter stays distinct, and a prefix never matches the longer name.
  for (const Case& c : cases) EXPECT_EQ(SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
}

// SetValue replaces the value of the first child with the same name, ignoring case, and keeps the
// spelling first written. AddValue always appends, so duplicates can exist and FindChild returns
// the first of them.
TEST(Tree, SetValueAddValueAndFind) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  s.SetValue(root, "name", "one");
  TDtNode* v = s.SetValue(root, "NAME", "two");
  EXPECT_EQ(ChildNames(root), Names{"name"});
  EXPECT_EQ(v->Value(), "two");

  s.AddValue(root, "dup", "1");
  s.AddValue(root, "dup", "2");
  EXPECT_EQ(ChildNames(root), (Names{"name", "dup", "dup"}));
  EXPECT_EQ(FindChild(root, "dup")->Value(), "1");

  // A value named like a later section: FindSection passes over it.
  s.AddValue(root, "Movie", "not a film");
  TDtNode* film = s.AddSection(root, "Movie");
  s.CloseAllSections();
  EXPECT_EQ(FindSection(root, "movie"), film);
  EXPECT_TRUE(FindChild(root, "movie")->IsValueNode());

  // SetValue on a section's name sets its text content.
  EXPECT_EQ(s.SetValue(root, "Movie", "x"), FindChild(root, "Movie"));
  TDtNode* text = s.SetValue(film, "title", "t");
  // The lookup stays within the given parent: setting title on root leaves the title node under
  // film in place.
  s.SetValue(root, "title", "t");
  EXPECT_EQ(FindChild(film, "title"), text);

  EXPECT_EQ(FindChild(v, "x"), nullptr) << "a value has no children";
  // Nothing can be added under a value, nor a section under a null parent; both calls return
  // nullptr.
  EXPECT_EQ(s.AddValue(v, "x", "1"), nullptr);
  EXPECT_EQ(s.AddSection(nullptr, "x"), nullptr);
}

// SetNodeValue keeps the text in memory owned by the storage. The test covers shrinking, growing
// past one block, a source that views the node's own current value, embedded zero bytes, and the
// empty string, which leaves the node with no value.
TEST(Tree, ValuesLiveInTheStorageAndSurviveReassignment) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* v = s.AddValue(root, "v", "a fairly long first value");
  s.SetNodeValue(v, "short");
  EXPECT_EQ(v->Value(), "short");
  s.SetNodeValue(v, std::string(5000, 'x'));  // past one block
  EXPECT_EQ(v->Value(), std::string(5000, 'x'));
  s.SetNodeValue(v, v->Value().substr(10, 3));  // a view into itself
  EXPECT_EQ(v->Value(), "xxx");
  std::string withZero("a\0b", 3);
  s.SetNodeValue(v, withZero);
  EXPECT_EQ(v->Value(), withZero);
  s.SetNodeValue(v, "");
  EXPECT_FALSE(v->HasValue());
}

// Equal names share one pooled TDtName through NameRef. Count includes the root's name: root and
// guid make 2, renaming one node to other adds a third, and removing the last node named guid
// drops that entry.
TEST(Tree, NamePoolSharesAndDropsNames) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* a = s.AddValue(root, "guid", "1");
  TDtNode* b = s.AddValue(root, "guid", "2");
  EXPECT_EQ(a->NameRef, b->NameRef);
  EXPECT_EQ(s.Names().Count(), 2u);
  s.SetNodeName(a, "other");
  EXPECT_EQ(s.Names().Count(), 3u);
  s.DeleteNode(root, b);
  EXPECT_EQ(s.Names().Find("guid"), nullptr) << "dropped with its last user";
  // Long names (past the direct buckets) and names sharing buckets.
  std::string longName(40, 'n');
  TDtNode* l1 = s.AddValue(root, longName, "");
  TDtNode* l2 = s.AddValue(root, longName + "x", "");
  TDtNode* l3 = s.AddValue(root, longName, "");
  // The 40-character name used twice shares one entry, while a name one character longer gets its
  // own.
  EXPECT_EQ(l1->NameRef, l3->NameRef);
  EXPECT_NE(l1->NameRef, l2->NameRef);
  EXPECT_EQ(l2->Name(), longName + "x");
  // Clear releases every node and empties the whole pool.
  s.Clear();
  EXPECT_EQ(s.Names().Count(), 0u);
  EXPECT_EQ(s.Root(), nullptr);
}

// Many names come and go: each stays findable until its last user leaves,
// whatever was added or dropped around it.
TEST(Tree, NamePoolKeepsEveryNameThroughGrowthAndRemoval) {
  // 3000 values are added, then every third one (i = 0, 3, ..., 2997) is deleted, 1000 in all;
  // each survivor must still be found at its node's NameRef.
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  std::vector<TDtNode*> nodes;
  for (int i = 0; i < 3000; ++i) nodes.push_back(s.AddValue(root, "v" + std::to_string(i), ""));
  for (int i = 0; i < 3000; i += 3) ASSERT_TRUE(s.DeleteNode(root, nodes[i]));
  for (int i = 0; i < 3000; ++i) {
    const TDtName* e = s.Names().Find("v" + std::to_string(i));
    if (i % 3 == 0) {
      EXPECT_EQ(e, nullptr) << i;
    } else {
      ASSERT_NE(e, nullptr) << i;
      EXPECT_EQ(e, nodes[i]->NameRef) << i;
    }
  }
  // The 2000 surviving value names plus the root's name.
  EXPECT_EQ(s.Names().Count(), 1u + 2000u);
  // A name given again after its removal is pooled afresh and shared.
  TDtNode* again = s.AddValue(root, "v0", "");
  EXPECT_EQ(s.AddValue(root, "v0", "")->NameRef, again->NameRef);
  EXPECT_EQ(s.Names().Find("v0"), again->NameRef);
}

// DeleteNode checks that the node is a direct child of the given parent and refuses null
// arguments. Deleting a section releases its whole subtree, so IsSection then fails for it and for
// its descendants.
TEST(Tree, DeleteNode) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* m1 = s.AddSection(root, "Medium");
  s.AddValue(m1, "name", "one");
  TDtNode* film = s.AddSection(m1, "Movie");
  s.CloseAllSections();
  TDtNode* m2 = s.AddSection(root, "Medium");
  s.CloseAllSections();

  EXPECT_FALSE(s.DeleteNode(m2, film)) << "not a child of m2";
  EXPECT_EQ(ChildNames(m1), (Names{"name", "Movie"}));
  EXPECT_FALSE(s.DeleteNode(nullptr, film));
  EXPECT_FALSE(s.DeleteNode(root, nullptr));

  EXPECT_TRUE(s.DeleteNode(root, m1));
  EXPECT_EQ(ChildNames(root), Names{"Medium"});
  EXPECT_FALSE(IsSection(m1));
  EXPECT_FALSE(IsSection(film));
  // Appends after deleting the last child go to the right place.
  s.AddValue(root, "after", "1");
  EXPECT_EQ(ChildNames(root), (Names{"Medium", "after"}));
  // Freed slots are reused, sections need two adjacent ones.
  for (int i = 0; i < 300; ++i) {
    TDtNode* m = s.AddSection(root, "m");
    s.AddValue(m, "v", "x");
    if (i % 2) s.DeleteNode(root, m);
  }
  s.CloseAllSections();
  // 300 sections with one value each are added, and those with odd i are deleted at once, leaving
  // 150 for the count over root->Sections().
  size_t count = 0;
  for (TDtNode* c : root->Sections()) count += c->Name() == "m";
  EXPECT_EQ(count, 150u);
}

// Deleting a section that is still open, with an open child inside it, pops both from the open
// stack. The current section falls back to root, and AddCurrentValue lands there.
TEST(Tree, DeletingAnOpenSectionForgetsIt) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* film = s.AddSection(root, "Movie");
  s.AddSection(film, "inner");
  ASSERT_TRUE(s.DeleteNode(root, film));
  EXPECT_EQ(s.CurrentSection(), root);
  EXPECT_EQ(s.AddCurrentValue("v", "1")->Value(), "1");
  EXPECT_EQ(ChildNames(root), Names{"v"});
}

// MoveNode(node, parent, before) inserts node before the given sibling, or with before null
// appends it at the end of parent; with parent null the parent is taken from before.
TEST(Tree, MoveNode) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* m1 = s.AddSection(root, "m1");
  TDtNode* film = s.AddSection(m1, "Movie");
  s.CloseAllSections();
  TDtNode* m2 = s.AddSection(root, "m2");
  s.AddValue(m2, "name", "two");
  TDtNode* other = s.AddSection(m2, "Other");
  s.CloseAllSections();

  ASSERT_TRUE(s.MoveNode(film, m2, nullptr));
  EXPECT_EQ(ChildNames(m2), (Names{"name", "Other", "Movie"}));
  EXPECT_TRUE(ChildNames(m1).empty());
  EXPECT_EQ(film->Parent(), m2);

  ASSERT_TRUE(s.MoveNode(film, nullptr, other)) << "parent taken from the before-node";
  EXPECT_EQ(ChildNames(m2), (Names{"name", "Movie", "Other"}));
  ASSERT_TRUE(s.MoveNode(film, m2, nullptr));
  EXPECT_EQ(ChildNames(m2), (Names{"name", "Other", "Movie"}));
  s.AddValue(m2, "last", "1");  // the tail moved with the node
  EXPECT_EQ(ChildNames(m2), (Names{"name", "Other", "Movie", "last"}));

  // Refused here: moving a value node, moving a section into its own descendant, and moving under
  // a value; the final check on root shows the tree unchanged.
  EXPECT_FALSE(s.MoveNode(FindChild(m2, "name"), m1, nullptr)) << "values do not move";
  EXPECT_FALSE(s.MoveNode(m2, other, nullptr)) << "not into its own subtree";
  EXPECT_FALSE(s.MoveNode(film, FindChild(m2, "name"), nullptr));
  EXPECT_EQ(ChildNames(root), (Names{"m1", "m2"}));
}

// IsSection and OwnerStorage accept any pointer. They answer false or null for null, value nodes,
// addresses off a slot boundary, the second slot of a section, nodes built outside a storage,
// unrelated objects, and nodes of a storage already destroyed.
TEST(Tree, IsSectionAndOwnerNeverFault) {
  auto a = std::make_unique<TDtStorage>();
  TDtStorage b;
  TDtNode* ra = a->OpenSection("a");
  TDtNode* va = a->AddValue(ra, "v", "1");
  TDtNode* rb = b.OpenSection("b");
  TDtNode onStack{};
  onStack.Flags = nfSection;
  int plain = 0;

  EXPECT_TRUE(IsSection(ra));
  EXPECT_FALSE(IsSection(nullptr));
  EXPECT_FALSE(IsSection(va));
  EXPECT_FALSE(IsSection(reinterpret_cast<const char*>(ra) + 8)) << "not on a slot boundary";
  EXPECT_FALSE(IsSection(ra + 1)) << "the second slot of a section";
  EXPECT_FALSE(IsSection(&onStack));
  EXPECT_FALSE(IsSection(&plain));
  EXPECT_FALSE(IsSection(reinterpret_cast<void*>(4096)));

  EXPECT_EQ(OwnerStorage(ra), a.get());
  EXPECT_EQ(OwnerStorage(va), a.get());
  EXPECT_EQ(OwnerStorage(rb), &b);
  EXPECT_EQ(OwnerStorage(&onStack), nullptr);
  EXPECT_TRUE(a->Owns(va));
  EXPECT_FALSE(b.Owns(va));

  // Once a is destroyed its old pointers are treated as foreign, while b's nodes still resolve.
  a.reset();  // stale references after the storage is gone
  EXPECT_FALSE(IsSection(ra));
  EXPECT_EQ(OwnerStorage(ra), nullptr);
  EXPECT_EQ(OwnerStorage(rb), &b);
}

// 100000 sections are added under root, each opened by AddSection so that AddCurrentValue puts
// name inside it; every one must be found afterwards.
TEST(Tree, BuildingIsLinearAndDeepTreesAreSafe) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  for (int i = 0; i < 100000; ++i) {
    s.AddSection(root, "Movie");
    s.AddCurrentValue("name", "x");
  }
  s.CloseAllSections();
  size_t n = 0;
  for (TDtNode* c : root->Sections()) n += FindChild(c, "name") != nullptr;
  EXPECT_EQ(n, 100000u);
  // A very deep chain is released without recursion.
  TDtStorage deep;
  // Each OpenSection nests inside the one before, giving a chain 200000 deep that Clear must
  // release.
  for (int i = 0; i < 200000; ++i) deep.OpenSection("d");
  deep.CloseAllSections();
  deep.Clear();
  EXPECT_EQ(deep.Root(), nullptr);
}

// b->Next = a makes the child list circular. A search through it must still end, and does so by
// cutting the link that closes the loop, after which appends work normally.
TEST(Tree, DamagedChildListIsCutInsteadOfLooping) {
  TDtStorage s;
  TDtNode* root = s.OpenSection("root");
  TDtNode* a = s.AddValue(root, "a", "");
  TDtNode* b = s.AddValue(root, "b", "");
  s.CloseAllSections();
  b->Next = a;  // a cycle
  EXPECT_EQ(FindChild(root, "missing"), nullptr);
  EXPECT_EQ(b->Next, nullptr);
  EXPECT_EQ(ChildNames(root), (Names{"a", "b"}));
  s.AddValue(root, "c", "");
  EXPECT_EQ(ChildNames(root), (Names{"a", "b", "c"}));

  // A link to a released slot is cut there.
  TDtNode* gone = s.AddValue(root, "gone", "");
  TDtNode* d = s.AddValue(root, "d", "");
  TDtNode* c = FindChild(root, "c");
  ASSERT_TRUE(s.DeleteNode(root, gone));
  // c, gone and d are relinked so the list passes through a slot freed by DeleteNode and then
  // loops back to a.
  c->Next = gone;
  gone->Next = d;  // a released slot that leads back into the list
  d->Next = a;
  // Root is not among root's children, so the call fails; a walk over the list stops at the freed
  // slot and cuts the link there, so the list ends at c.
  EXPECT_FALSE(s.DeleteNode(root, s.Root()));
  EXPECT_EQ(ChildNames(root), (Names{"a", "b", "c"})) << "cut at the unreadable link";
}

}  // namespace
