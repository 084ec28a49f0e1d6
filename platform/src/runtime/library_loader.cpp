#include "runtime/library_loader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <map>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace platform::detail {

namespace {

std::string stem_of(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

// The folder the runtime's own file lies in, its links resolved; empty when
// the loader knows it only by a relative name, which would be read against
// whatever the current directory is by now.
std::string runtime_dir() {
#if defined(_WIN32)
  HMODULE module = nullptr;
  if (!GetModuleHandleExA(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCSTR>(&runtime_dir), &module))
    return {};
  char path[MAX_PATH];
  const DWORD n = GetModuleFileNameA(module, path, MAX_PATH);
  if (n == 0) return {};
  return QFileInfo(QString::fromLocal8Bit(path, int(n))).absolutePath().toStdString();
#else
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&platform_library_name), &info) == 0 ||
      info.dli_fname == nullptr || info.dli_fname[0] != '/') {
    return {};
  }
  const QString file = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalFilePath();
  return file.isEmpty() ? std::string() : QFileInfo(file).absolutePath().toStdString();
#endif
}

// The handle of the library at `path`, or the system's word of why not.
Result<void*> open_library(const std::string& path) {
#if defined(_WIN32)
  HMODULE h = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (h == nullptr) return Failure{"error " + std::to_string(GetLastError())};
  return reinterpret_cast<void*>(h);
#else
  void* h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (h == nullptr) {
    const char* e = dlerror();
    return Failure{e != nullptr ? e : "cannot load"};
  }
  return h;
#endif
}

void* symbol(void* handle, const char* name) {
#if defined(_WIN32)
  return reinterpret_cast<void*>(GetProcAddress(reinterpret_cast<HMODULE>(handle), name));
#else
  return dlsym(handle, name);
#endif
}

// The file of `folder` named `name`. In the runtime's own folders the name
// may differ in letter case (callers write "VISMARC.DLL" as readily as
// "Vismarc.DLL") and a link is followed; anywhere else only a file of that
// exact name that is no link is taken, so that nothing planted there under a
// name of its own choosing is run.
QString find_in(const LibraryFolder& folder, const QString& name) {
  if (folder.path.empty()) return {};
  const QDir d(QString::fromStdString(folder.path));
  const QFileInfo exact(d.filePath(name));
  if (!folder.runtimes_own) {
    return exact.isFile() && !exact.isSymLink() ? exact.absoluteFilePath() : QString();
  }
  if (exact.isFile()) return exact.absoluteFilePath();
  const QStringList entries = d.entryList(QDir::Files);
  for (const QString& e : entries) {
    if (e.compare(name, Qt::CaseInsensitive) == 0) return d.absoluteFilePath(e);
  }
  return {};
}

Result<const FormLibrary*> find_and_load(std::string_view file);

}  // namespace

std::string platform_library_name(std::string_view file) {
  if (file.empty() || file.find('/') != std::string_view::npos ||
      file.find('\\') != std::string_view::npos || file.find("..") != std::string_view::npos ||
      file.find(':') != std::string_view::npos) {
    return {};
  }
  const std::string stem = stem_of(file);
  if (stem.empty()) return {};
#if defined(_WIN32)
  return stem + ".dll";
#elif defined(__APPLE__)
  return "lib" + stem + ".dylib";
#else
  return "lib" + stem + ".so";
#endif
}

std::vector<LibraryFolder> library_folders() {
  std::vector<LibraryFolder> folders;
  const auto add = [&folders](std::string path, bool runtimes_own) {
    if (path.empty()) return;
    for (const LibraryFolder& f : folders) {
      if (f.path == path) return;
    }
    folders.push_back({std::move(path), runtimes_own});
  };
  const std::string own = runtime_dir();
  if (!own.empty()) {
    add(own, true);
    add(own + "/vismarc", true);  // where a system's package keeps the form libraries
  }
  if (QCoreApplication::instance() != nullptr) {
    add(QCoreApplication::applicationDirPath().toStdString(), false);
  }
  return folders;
}

std::vector<std::string> library_search_dirs() {
  std::vector<std::string> dirs;
  for (LibraryFolder& f : library_folders()) dirs.push_back(std::move(f.path));
  return dirs;
}

Result<const FormLibrary*> load_form_library(std::string_view file) {
  auto& by_name = library_store().by_name;
  if (auto known = by_name.find(file); known != by_name.end()) return known->second;
  Result<const FormLibrary*> library = find_and_load(file);
  if (library) by_name.emplace(std::string(file), *library);
  return library;
}

ProgramEntry find_program(const FormLibrary& library, std::string_view program) {
  auto it = library.entries.find(program);
  if (it != library.entries.end()) return it->second;
  const std::string name(program);
  auto entry = reinterpret_cast<ProgramEntry>(symbol(library.handle, name.c_str()));
  if (entry != nullptr) library.entries.emplace(name, entry);
  return entry;
}

namespace {

// The file of `name` in the first folder that holds it, or why none does.
Result<std::string> find_file(std::string_view file, const std::string& name) {
  const std::vector<LibraryFolder> folders = library_folders();
  for (const LibraryFolder& folder : folders) {
    const QString path = find_in(folder, QString::fromStdString(name));
    if (!path.isEmpty()) return path.toStdString();
  }
  std::string searched;
  for (const LibraryFolder& f : folders) searched += (searched.empty() ? "" : ", ") + f.path;
  return Failure{
      "RunForm: library \"" + std::string(file) + "\" not found (" + name + " in " + searched + ")",
      1};
}

Result<const FormLibrary*> find_and_load(std::string_view file) {
  const std::string name = platform_library_name(file);
  if (name.empty()) {
    return Failure{"RunForm: library file name \"" + std::string(file) +
                       "\" refused (a bare name is expected, without a path)",
                   1};
  }
  Result<std::string> path = find_file(file, name);
  if (!path) return std::move(path).failure();
  auto& libraries = library_store().by_path;
  auto it = libraries.find(*path);
  if (it != libraries.end()) return &it->second;
  const Result<void*> handle = open_library(*path);
  if (!handle) {
    return Failure{
        "RunForm: library \"" + std::string(file) + "\" cannot be loaded: " + handle.why(), 1};
  }
  FormLibrary library;
  library.path = *path;
  library.stem = stem_of(file);
  library.handle = *handle;
  if (auto get = reinterpret_cast<ResourcesFunction>(symbol(*handle, kResourcesSymbol))) {
    library.resources = get();
  }
  return &libraries.emplace(*path, std::move(library)).first->second;
}

}  // namespace

}  // namespace platform::detail
