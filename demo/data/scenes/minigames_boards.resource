<?xml version="1.0" encoding="utf-8"?>
<!-- The board-and-route minigame "periscope" ("faces" and "connectors" are written by the
     generator). It has the shared "border" and "timeline" of the minigame scenes. -->
<resources>
  <!-- The scope's hole shows one cell of the map at (412, 384); the view "esb" stands so that
       cell (0, 0) is there. Each step moves "esb" one cell; "map" and "window" glide from the cell
       left behind ("left", "right", "up", "down", 0.25 s). The hatch under "window" covers the
       goal cell (0, 5). The lamp "signal" turns "green" or "red". -->
  <resource name="periscope" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="surround" model="minigames.surround_560x440" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 249 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <object name="esb" local="1 0 0 0 1 0 0 0 1 662 734 10">
      <geometry name="map" model="boards.map" motion="boards.slide" offscreen="true">
        <add_motion name="left" first="0" last="1" length="0.25"/>
        <add_motion name="right" first="2" last="3" length="0.25"/>
        <add_motion name="up" first="4" last="5" length="0.25"/>
        <add_motion name="down" first="6" last="7" length="0.25"/>
      </geometry>
      <object name="window" motion="boards.slide">
        <add_motion name="left" first="0" last="1" length="0.25"/>
        <add_motion name="right" first="2" last="3" length="0.25"/>
        <add_motion name="up" first="4" last="5" length="0.25"/>
        <add_motion name="down" first="6" last="7" length="0.25"/>
        <geometry name="hatch" model="boards.hatch" local="1 0 0 0 1 0 0 0 1 250 -350 -1"/>
      </object>
    </object>
    <geometry name="scope" model="boards.scope" local="1 0 0 0 1 0 0 0 1 512 384 0"/>
    <geometry name="signal" model="boards.signal" motion="boards.signal" local="1 0 0 0 1 0 0 0 1 700 560 -5">
      <add_motion name="green" first="0" last="1" length="0.25"/>
      <add_motion name="red" first="2" last="3" length="0.25"/>
    </geometry>
    <button name="button_up" model="boards.arrow_up" local="1 0 0 0 1 0 0 0 1 700 460 -5"/>
    <button name="button_down" model="boards.arrow_down" local="1 0 0 0 1 0 0 0 1 700 310 -5"/>
    <button name="button_left" model="boards.arrow_left" local="1 0 0 0 1 0 0 0 1 640 385 -5"/>
    <button name="button_right" model="boards.arrow_right" local="1 0 0 0 1 0 0 0 1 760 385 -5"/>
    <button name="button_center" model="boards.arrow_center" local="1 0 0 0 1 0 0 0 1 700 385 -5"/>
  </resource>
</resources>
