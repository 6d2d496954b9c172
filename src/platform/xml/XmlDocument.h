#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace fm {

class XmlDocument;

/// One node of an XmlDocument: an element, or text, a comment or another kind of node. A null
/// node (from a failed look-up) answers every question with nothing and changes nothing. Valid as
/// long as its document is and the node has not been removed.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  bool IsElement() const;
  /// The element's name; empty for other kinds of node.
  std::string Name() const;
  /// The text inside the element (its first text child); empty when there is none.
  std::string Text() const;

  bool HasChildren() const;
  std::size_t ChildCount() const;
  /// The child at `index` in document order, counting every kind of node; null past the end.
  XmlNode ChildAt(std::size_t index) const;
  XmlNode FirstChild() const;
  /// The node after this one under the same parent; null at the end.
  XmlNode NextSibling() const;
  /// The first child element named `name` (case-sensitive); null when there is none.
  XmlNode Child(std::string_view name) const;
  /// Takes `child` and everything under it out of the document; false when it is not a child of this node.
  bool RemoveChild(XmlNode child);

 private:
  friend class XmlDocument;
  explicit XmlNode(void* node) : node_(node) {}
  void* node_ = nullptr;
};

/// An XML document read from text. Only elements, their text and comments are kept; attributes
/// are read but never offered.
class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  /// Replaces the document with `text`; false, with the reason in `error`, when it is not
  /// well-formed XML (the document is then empty).
  bool Parse(std::string_view text, std::string& error);
  /// The outermost element; null for an empty document.
  XmlNode DocumentElement() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace fm
