#pragma once
// Registration of the shader resource kinds with the resource manager.

// At device construction: the placeholder kinds `fx` (extensions "fx" and "fxo"), `glsl` and
// `ps3shader`, each with the extension of its name.
void RegisterEffectPlaceholders();
// Once the device has shown it has shaders: the real `fx` kind replaces its placeholder, with
// the extension "fx"; "fxo" keeps pointing at the kind `fx`.
void RegisterEffectKind();
