<?xml version="1.0" encoding="utf-8"?>
<!-- The board-and-route minigames "connectors" and "periscope" ("faces" is written by the
     generator). Each has the shared "border" and "timeline" of the minigame scenes. -->
<resources>
  <!-- Lamps "lamp_1".."lamp_36" stand on a 6 x 6 grid, lamp index 6 x row + column (row 0 at the
       top). Every place lies between the two lamps its link names: "h" places join neighbours in
       a row, "v" places in a column, "d" places on a diagonal. The wires wait on the right,
       inside the board. A solution: wire_00 on h_place_1, wire_02 on h_place_2, wire_01 on
       d_place_1, wire_03 on d_place_2, wire_04 on d_place_3, wire_05 on v_place_1. h_place_6 doubles
       the fixed link 0-1. -->
  <resource name="connectors" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 240 -1"/>
    </geometry>
    <geometry name="backing" model="minigames.backing" local="1 0 0 0 1 0 0 0 1 512 384 60"/>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="start" first="0" last="1" length="0.25"/>
      <add_motion name="fill" first="0" last="1" length="1"/>
      <add_motion name="complete" first="0" last="1" length="0.25"/>
    </object>
    <geometry name="back" model="boards.connectors_back" local="1 0 0 0 1 0 0 0 1 512 384 10"/>
    <geometry name="lamp_1" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 232 584 -2"/>
    <geometry name="lamp_2" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 296 584 -2"/>
    <geometry name="lamp_3" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 360 584 -2"/>
    <geometry name="lamp_4" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 424 584 -2"/>
    <geometry name="lamp_5" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 488 584 -2"/>
    <geometry name="lamp_6" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 552 584 -2"/>
    <geometry name="lamp_7" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 232 520 -2"/>
    <geometry name="lamp_8" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 296 520 -2"/>
    <geometry name="lamp_9" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 360 520 -2"/>
    <geometry name="lamp_10" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 424 520 -2"/>
    <geometry name="lamp_11" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 488 520 -2"/>
    <geometry name="lamp_12" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 552 520 -2"/>
    <geometry name="lamp_13" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 232 456 -2"/>
    <geometry name="lamp_14" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 296 456 -2"/>
    <geometry name="lamp_15" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 360 456 -2"/>
    <geometry name="lamp_16" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 424 456 -2"/>
    <geometry name="lamp_17" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 488 456 -2"/>
    <geometry name="lamp_18" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 552 456 -2"/>
    <geometry name="lamp_19" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 232 392 -2"/>
    <geometry name="lamp_20" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 296 392 -2"/>
    <geometry name="lamp_21" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 360 392 -2"/>
    <geometry name="lamp_22" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 424 392 -2"/>
    <geometry name="lamp_23" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 488 392 -2"/>
    <geometry name="lamp_24" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 552 392 -2"/>
    <geometry name="lamp_25" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 232 328 -2"/>
    <geometry name="lamp_26" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 296 328 -2"/>
    <geometry name="lamp_27" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 360 328 -2"/>
    <geometry name="lamp_28" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 424 328 -2"/>
    <geometry name="lamp_29" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 488 328 -2"/>
    <geometry name="lamp_30" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 552 328 -2"/>
    <geometry name="lamp_31" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 232 264 -2"/>
    <geometry name="lamp_32" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 296 264 -2"/>
    <geometry name="lamp_33" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 360 264 -2"/>
    <geometry name="lamp_34" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 424 264 -2"/>
    <geometry name="lamp_35" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 488 264 -2"/>
    <geometry name="lamp_36" model="boards.lamp" local="1 0 0 0 1 0 0 0 1 552 264 -2"/>
    <geometry name="h_place_1" model="boards.place_h" link="1-2" local="1 0 0 0 1 0 0 0 1 328 584 -3"/>
    <geometry name="h_place_2" model="boards.place_h" link="8-9" local="1 0 0 0 1 0 0 0 1 392 520 -3"/>
    <geometry name="h_place_3" model="boards.place_h" link="19-20" local="1 0 0 0 1 0 0 0 1 328 392 -3"/>
    <geometry name="h_place_4" model="boards.place_h" link="26-27" local="1 0 0 0 1 0 0 0 1 392 328 -3"/>
    <geometry name="h_place_5" model="boards.place_h" link="32-33" local="1 0 0 0 1 0 0 0 1 392 264 -3"/>
    <geometry name="h_place_6" model="boards.place_h" link="0-1" local="1 0 0 0 1 0 0 0 1 264 584 -3"/>
    <geometry name="d_place_1" model="boards.place_d" link="14-21" local="1 0 0 0 1 0 0 0 1 392 424 -3"/>
    <geometry name="d_place_2" model="boards.place_d" link="21-28" local="1 0 0 0 1 0 0 0 1 456 360 -3"/>
    <geometry name="d_place_3" model="boards.place_d" link="17-22" local="1 0 0 0 1 0 0 0 1 520 424 -3"/>
    <geometry name="d_place_4" model="boards.place_d" link="4-9" local="1 0 0 0 1 0 0 0 1 456 552 -3"/>
    <geometry name="d_place_5" model="boards.place_d" link="12-19" local="1 0 0 0 1 0 0 0 1 264 424 -3"/>
    <geometry name="d_place_6" model="boards.place_d" link="20-27" local="1 0 0 0 1 0 0 0 1 392 360 -3"/>
    <geometry name="v_place_1" model="boards.place_v" link="23-29" local="1 0 0 0 1 0 0 0 1 552 360 -3"/>
    <geometry name="v_place_2" model="boards.place_v" link="5-11" local="1 0 0 0 1 0 0 0 1 552 552 -3"/>
    <geometry name="v_place_3" model="boards.place_v" link="18-24" local="1 0 0 0 1 0 0 0 1 232 360 -3"/>
    <geometry name="wire_00" model="boards.wire_h" local="1 0 0 0 1 0 0 0 1 720 560 -4"/>
    <geometry name="wire_02" model="boards.wire_h" local="1 0 0 0 1 0 0 0 1 720 504 -4"/>
    <geometry name="wire_01" model="boards.wire_d" local="1 0 0 0 1 0 0 0 1 720 448 -4"/>
    <geometry name="wire_03" model="boards.wire_d" local="1 0 0 0 1 0 0 0 1 720 392 -4"/>
    <geometry name="wire_04" model="boards.wire_d" local="1 0 0 0 1 0 0 0 1 720 336 -4"/>
    <geometry name="wire_05" model="boards.wire_v" local="1 0 0 0 1 0 0 0 1 720 280 -4"/>
    <geometry name="indicator" model="boards.indicator" local="1 0 0 0 1 0 0 0 1 720 200 -2"/>
  </resource>
  <!-- The scope's hole shows one cell of the map at (412, 384); the view "esb" stands so that
       cell (0, 0) is there. Each step moves "esb" one cell; "map" and "window" glide from the cell
       left behind ("left", "right", "up", "down", 0.25 s). The hatch under "window" covers the
       goal cell (0, 5). The lamp "signal" turns "green" or "red". -->
  <resource name="periscope" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <geometry name="surround" model="minigames.surround_560x440" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
      <text name="description" font_id="0" local="1 0 0 0 1 0 0 0 1 -330 240 -1"/>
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
