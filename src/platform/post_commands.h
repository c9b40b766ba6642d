#pragma once
// What a screen effect records each frame: temporary targets taken and given back, filtering,
// copies and full-screen draws with a shader's property sheet. Nothing here touches a GPU: the
// front end plays the list back (post_device.h), and tests read it as the frame's plan.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

/// Pixel formats a target can have; the camera's own picture is Rgba8.
enum class TargetFormat { Rgba8, Rgba16F };

/// A target named inside one frame's list: the camera's picture (source), where the effect's
/// result goes (destination), or the n-th temporary the list took.
struct TargetId {
  enum class Kind { None, Source, Destination, Temporary };
  Kind kind = Kind::None;
  int index = 0;
  static TargetId source() { return {Kind::Source, 0}; }
  static TargetId destination() { return {Kind::Destination, 0}; }
  static TargetId temporary(int n) { return {Kind::Temporary, n}; }
  bool valid() const { return kind != Kind::None; }
  bool operator==(const TargetId&) const = default;
  auto operator<=>(const TargetId&) const = default;
};
std::string to_string(const TargetId& id);

/// A shader as the stack knows it: its name. The front end keeps the compiled program.
struct PostShader {
  std::string name;
};

/// Where effects look shaders up by name. `find` answers nullptr for a shader that is missing
/// or did not build, with the reason in `why`.
class PostShaderLibrary {
 public:
  virtual ~PostShaderLibrary() = default;
  virtual const PostShader* find(std::string_view name, std::string& why) = 0;
};

/// A library of shaders known by name only (headless runs and tests): every listed name exists,
/// and a name can be marked broken with the message its build would have given.
class NamedShaderLibrary : public PostShaderLibrary {
 public:
  void add(std::string name);
  void remove(std::string_view name);
  void break_shader(std::string name, std::string message);
  const PostShader* find(std::string_view name, std::string& why) override;

 private:
  std::map<std::string, std::unique_ptr<PostShader>, std::less<>> shaders_;
  std::map<std::string, std::string, std::less<>> broken_;
};

/// The values a sheet holds when a draw is recorded; the draw keeps its own copy.
struct SheetValues {
  std::map<std::string, glm::vec4, std::less<>> vectors;
  std::map<std::string, float, std::less<>> floats;
  std::map<std::string, TargetId, std::less<>> textures;
  bool operator==(const SheetValues&) const = default;
};

/// A shader's property sheet: the values its next draws use.
class PropertySheet {
 public:
  explicit PropertySheet(const PostShader& shader) : shader_(&shader) {}
  const PostShader& shader() const { return *shader_; }
  void set_vector(std::string_view name, const glm::vec4& v);
  void set_float(std::string_view name, float f);
  void set_texture(std::string_view name, TargetId target);
  const SheetValues& values() const { return values_; }

 private:
  const PostShader* shader_;
  SheetValues values_;
};

/// One sheet per shader, kept across frames.
class PropertySheetCache {
 public:
  PropertySheet& get(const PostShader& shader);
  void clear() { sheets_.clear(); }

 private:
  std::map<const PostShader*, std::unique_ptr<PropertySheet>> sheets_;
};

struct PostCommand {
  enum class Op { GetTemporary, ReleaseTemporary, SetBilinear, Copy, Draw, PlainCopy };
  Op op = Op::Copy;
  TargetId target;  ///< the target taken, released or filtered; for copies and draws the one written
  TargetId source;  ///< copies and draws: the one read
  int width = 0, height = 0;  ///< GetTemporary
  bool depth = false;
  TargetFormat format = TargetFormat::Rgba8;
  const PostShader* shader = nullptr;  ///< Draw
  int pass = 0;
  SheetValues values;
};

/// One frame's list of commands.
class PostCommandBuffer {
 public:
  /// Takes a temporary target; it is given back by release_temporary within the same frame.
  TargetId get_temporary(int width, int height, bool depth, TargetFormat format);
  void release_temporary(TargetId target);
  void set_bilinear(TargetId target);
  /// Copies `from` into `to`, scaled to `to`'s size when the two differ.
  void copy(TargetId from, TargetId to);
  /// Draws a triangle over the whole of `to` with pass `pass` of the sheet's shader, reading `from`
  /// as its main texture; the sheet's values are taken as they are now.
  void draw_full_screen(TargetId from, TargetId to, const PropertySheet& sheet, int pass);
  /// Draws `from` over the whole of `to`, scaled and filtered, without a shader of the effect's.
  void plain_copy(TargetId from, TargetId to);

  const std::vector<PostCommand>& commands() const { return commands_; }
  void clear();
  /// Whether a copy or draw of the list writes `target`.
  bool writes(TargetId target) const;

 private:
  std::vector<PostCommand> commands_;
  int next_temporary_ = 0;
};

/// What an effect's Render gets from the stack.
struct PostRenderContext {
  PostCommandBuffer* command = nullptr;
  TargetId source = TargetId::source();
  TargetId destination = TargetId::destination();
  TargetFormat source_format = TargetFormat::Rgba8;
  int width = 0, height = 0;  ///< the screen (camera) size in pixels
  PropertySheetCache* property_sheets = nullptr;
};

}  // namespace cb
