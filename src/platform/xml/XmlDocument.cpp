/*
 * Parses XML text with pugixml and lets callers walk the tree and remove nodes without seeing
 * pugixml's types. A node handle is pugixml's internal node pointer kept as void*; a query turns
 * it back into a pugi::xml_node, asks, and wraps any node it finds. The document owns the tree, so
 * handles into it dangle once it is parsed again or destroyed.
 */
#include "platform/xml/XmlDocument.h"

#include <pugixml.hpp>

namespace fm {

namespace {

// A null pointer gives pugixml's empty handle, whose type is node_null, so IsElement and Name need
// no null check.
pugi::xml_node Node(void* raw) { return pugi::xml_node(static_cast<pugi::xml_node_struct*>(raw)); }
void* Raw(pugi::xml_node node) { return node.internal_object(); }

}  // namespace

struct XmlDocument::Impl {
  pugi::xml_document document;
};

bool XmlNode::IsElement() const { return Node(node_).type() == pugi::node_element; }

std::string XmlNode::Name() const { return IsElement() ? Node(node_).name() : std::string(); }

// For a text node, text() reads the node itself; with no text, get() returns an empty string
// rather than a null pointer.
std::string XmlNode::Text() const { return node_ != nullptr ? Node(node_).text().get() : std::string(); }

bool XmlNode::HasChildren() const { return node_ != nullptr && Node(node_).first_child(); }

std::size_t XmlNode::ChildCount() const {
  std::size_t count = 0;
  if (node_ == nullptr) return 0;
  for (pugi::xml_node child = Node(node_).first_child(); child; child = child.next_sibling()) ++count;
  return count;
}

XmlNode XmlNode::ChildAt(std::size_t index) const {
  if (node_ == nullptr) return {};
  pugi::xml_node child = Node(node_).first_child();
  // Walks from the first child, so the cost grows with `index`; to visit the children in turn,
  // FirstChild and NextSibling avoid the repeated walk.
  for (std::size_t i = 0; child && i < index; ++i) child = child.next_sibling();
  return child ? XmlNode(Raw(child)) : XmlNode();
}

XmlNode XmlNode::FirstChild() const {
  pugi::xml_node child = node_ != nullptr ? Node(node_).first_child() : pugi::xml_node();
  return child ? XmlNode(Raw(child)) : XmlNode();
}

XmlNode XmlNode::NextSibling() const {
  pugi::xml_node next = node_ != nullptr ? Node(node_).next_sibling() : pugi::xml_node();
  return next ? XmlNode(Raw(next)) : XmlNode();
}

XmlNode XmlNode::Child(std::string_view name) const {
  if (node_ == nullptr) return {};
  for (pugi::xml_node child = Node(node_).first_child(); child; child = child.next_sibling()) {
    // Text and comments have empty names in pugixml, so without the type test an empty `name`
    // would match them.
    if (child.type() == pugi::node_element && name == child.name()) return XmlNode(Raw(child));
  }
  return {};
}

bool XmlNode::RemoveChild(XmlNode child) {
  if (node_ == nullptr || child.node_ == nullptr || Node(child.node_).parent() != Node(node_)) return false;
  // Removal frees the child's whole subtree, so handles to the child or anything under it must not
  // be used afterwards.
  return Node(node_).remove_child(Node(child.node_));
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;
// Moving hands over the Impl pointer, so node handles stay valid under the new owner; the
// moved-from document has no Impl and may only be destroyed or assigned to.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string& error) {
  // Comments are nodes like any other: a section's stray comment is one of its children. Entity
  // and character references are expanded; no external entity is ever fetched.
  constexpr unsigned kOptions = pugi::parse_default | pugi::parse_comments;
  // load_buffer drops the old tree and copies the text, so `text` need not outlive the call or end
  // in a null.
  const pugi::xml_parse_result result = impl_->document.load_buffer(text.data(), text.size(), kOptions);
  if (!result) {
    error = std::string(result.description()) + " at byte " + std::to_string(result.offset);
    // pugixml keeps what it read before an error; the reset leaves the document empty as promised.
    impl_->document.reset();
    return false;
  }
  // The reader is lenient at the top level; a document has one element there and no text.
  int elements = 0;
  for (pugi::xml_node node = impl_->document.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element) ++elements;
    // Setting 2 rules the document out in either order: CDATA after the element leaves 2, before
    // it the element raises the count to 3.
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) elements = 2;
  }
  if (elements != 1) {
    error = elements == 0 ? "no document element" : "more than one document element, or text beside it";
    impl_->document.reset();
    return false;
  }
  return true;
}

XmlNode XmlDocument::DocumentElement() const {
  pugi::xml_node root = impl_->document.document_element();
  return root ? XmlNode(Raw(root)) : XmlNode();
}

}  // namespace fm
