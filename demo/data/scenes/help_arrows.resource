<?xml version="1.0" encoding="utf-8"?>
<!-- The help arrows' window. The help manager places it at the centre of the object an arrow
     points at and shows one arrow: "arrow_d" above the object pointing down, "arrow_lt" to its
     right pointing left, "arrow_rt" to its left pointing right. The scene's own origin is not where
     it shows (offscreen="true" tells the data check so). -->
<resources>
  <resource name="window_help" type="scene_resource" offscreen="true">
    <geometry name="arrow_d" model="help_arrows.arrow_d" local="1 0 0 0 1 0 0 0 1 0 90 0"/>
    <geometry name="arrow_lt" model="help_arrows.arrow_lt" local="1 0 0 0 1 0 0 0 1 110 0 0"/>
    <geometry name="arrow_rt" model="help_arrows.arrow_rt" local="1 0 0 0 1 0 0 0 1 -110 0 0"/>
  </resource>
</resources>
