#pragma once
// Data assets: authored values in a JSON file under content/ (content/assets/...),
// loaded once and shared. A field of type AssetRef<T> names the file.
#include <memory>
#include <string>

class Asset {
 public:
  virtual ~Asset() = default;
  /// The content-relative file the asset came from ("" for assets made in code).
  const std::string& AssetPath() const { return _assetPath; }

 private:
  friend class ContentLoader;
  std::string _assetPath;
};

template <class T>
using AssetRef = std::shared_ptr<T>;
