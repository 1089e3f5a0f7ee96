<?xml version="1.0" encoding="utf-8"?>
<!-- The minigames "computer", "platens", "tube" and "glass", framed and timed as in minigames.resource. -->
<resources>
  <!-- 21 words in three columns that the sweep reaches from the top left, three history rows
       below them, the attempts left at the right; "success" and "failure" last 0.5 s. -->
  <resource name="computer" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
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
    <geometry name="screen" model="sequence_minigames.computer_screen" motion="tracks.hold" local="1 0 0 0 1 0 0 0 1 512 384 10">
      <add_motion name="success" first="0" last="1" length="0.5"/>
      <add_motion name="failure" first="0" last="1" length="0.5"/>
    </geometry>
    <button_text name="word1" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 580 -5"/>
    <button_text name="word2" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 580 -5"/>
    <button_text name="word3" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 580 -5"/>
    <button_text name="word4" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 540 -5"/>
    <button_text name="word5" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 540 -5"/>
    <button_text name="word6" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 540 -5"/>
    <button_text name="word7" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 500 -5"/>
    <button_text name="word8" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 500 -5"/>
    <button_text name="word9" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 500 -5"/>
    <button_text name="word10" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 460 -5"/>
    <button_text name="word11" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 460 -5"/>
    <button_text name="word12" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 460 -5"/>
    <button_text name="word13" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 420 -5"/>
    <button_text name="word14" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 420 -5"/>
    <button_text name="word15" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 420 -5"/>
    <button_text name="word16" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 380 -5"/>
    <button_text name="word17" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 380 -5"/>
    <button_text name="word18" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 380 -5"/>
    <button_text name="word19" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 240 340 -5"/>
    <button_text name="word20" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 340 -5"/>
    <button_text name="word21" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 340 -5"/>
    <geometry name="symbols_text1" model="sequence_minigames.likeness_label" local="1 0 0 0 1 0 0 0 1 240 280 -5"/>
    <text name="word_select1" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 280 -5"/>
    <text name="symbols1" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 280 -5"/>
    <geometry name="symbols_text2" model="sequence_minigames.likeness_label" local="1 0 0 0 1 0 0 0 1 240 245 -5"/>
    <text name="word_select2" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 245 -5"/>
    <text name="symbols2" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 245 -5"/>
    <geometry name="symbols_text3" model="sequence_minigames.likeness_label" local="1 0 0 0 1 0 0 0 1 240 210 -5"/>
    <text name="word_select3" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 380 210 -5"/>
    <text name="symbols3" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 520 210 -5"/>
    <text name="attempts_number" model="sequence_minigames.text_box" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 740 580 -5"/>
  </resource>
  <!-- Six rollers ("wal1" dims one for 0.25 s), five red lamps above and five green below; the
       lamps go dark at "start" and light up with "fadeon" (0.25 s). -->
  <resource name="platens" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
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
    <geometry name="walik_1" model="sequence_minigames.walik_1" motion="sequence_minigames.blink" local="1 0 0 0 1 0 0 0 1 262 384 -5">
      <add_motion name="wal1" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="walik_2" model="sequence_minigames.walik_2" motion="sequence_minigames.blink" local="1 0 0 0 1 0 0 0 1 362 384 -5">
      <add_motion name="wal1" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="walik_3" model="sequence_minigames.walik_3" motion="sequence_minigames.blink" local="1 0 0 0 1 0 0 0 1 462 384 -5">
      <add_motion name="wal1" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="walik_4" model="sequence_minigames.walik_4" motion="sequence_minigames.blink" local="1 0 0 0 1 0 0 0 1 562 384 -5">
      <add_motion name="wal1" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="walik_5" model="sequence_minigames.walik_5" motion="sequence_minigames.blink" local="1 0 0 0 1 0 0 0 1 662 384 -5">
      <add_motion name="wal1" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="walik_6" model="sequence_minigames.walik_6" motion="sequence_minigames.blink" local="1 0 0 0 1 0 0 0 1 762 384 -5">
      <add_motion name="wal1" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_red_1" model="sequence_minigames.lamp_red" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 312 560 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_red_2" model="sequence_minigames.lamp_red" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 412 560 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_red_3" model="sequence_minigames.lamp_red" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 560 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_red_4" model="sequence_minigames.lamp_red" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 612 560 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_red_5" model="sequence_minigames.lamp_red" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 712 560 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_green_1" model="sequence_minigames.lamp_green" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 312 210 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_green_2" model="sequence_minigames.lamp_green" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 412 210 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_green_3" model="sequence_minigames.lamp_green" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 210 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_green_4" model="sequence_minigames.lamp_green" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 612 210 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="lamp_green_5" model="sequence_minigames.lamp_green" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 712 210 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="fadeon" first="0" last="1" length="0.25"/>
    </geometry>
  </resource>
  <!-- A flute with five valves: "kapan_off_k" (closed, clickable) and in front of it "kapan_on_k"
       (open, dark until pressed), their fades "klapan_k_..." 0.25 s; six indicators above
       ("open_k_on", "open_k_off"); the "key" shown at the end (0.5 s). -->
  <resource name="tube" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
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
    <geometry name="flute" model="sequence_minigames.flute" local="1 0 0 0 1 0 0 0 1 512 384 5"/>
    <geometry name="open_1" model="sequence_minigames.indicator" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 262 520 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="open_1_on" first="0" last="1" length="0.25"/>
      <add_motion name="open_1_off" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="open_2" model="sequence_minigames.indicator" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 362 520 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="open_2_on" first="0" last="1" length="0.25"/>
      <add_motion name="open_2_off" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="open_3" model="sequence_minigames.indicator" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 462 520 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="open_3_on" first="0" last="1" length="0.25"/>
      <add_motion name="open_3_off" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="open_4" model="sequence_minigames.indicator" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 562 520 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="open_4_on" first="0" last="1" length="0.25"/>
      <add_motion name="open_4_off" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="open_5" model="sequence_minigames.indicator" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 662 520 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="open_5_on" first="0" last="1" length="0.25"/>
      <add_motion name="open_5_off" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="open_6" model="sequence_minigames.indicator" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 762 520 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="open_6_on" first="0" last="1" length="0.25"/>
      <add_motion name="open_6_off" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_off_1" model="sequence_minigames.valve_off" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 312 384 -5">
      <add_motion name="klapan_1_off_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_1_off_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_on_1" model="sequence_minigames.valve_on" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 312 384 -6">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="klapan_1_on_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_1_on_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_off_2" model="sequence_minigames.valve_off" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 412 384 -5">
      <add_motion name="klapan_2_off_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_2_off_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_on_2" model="sequence_minigames.valve_on" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 412 384 -6">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="klapan_2_on_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_2_on_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_off_3" model="sequence_minigames.valve_off" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 -5">
      <add_motion name="klapan_3_off_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_3_off_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_on_3" model="sequence_minigames.valve_on" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 384 -6">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="klapan_3_on_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_3_on_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_off_4" model="sequence_minigames.valve_off" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 612 384 -5">
      <add_motion name="klapan_4_off_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_4_off_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_on_4" model="sequence_minigames.valve_on" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 612 384 -6">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="klapan_4_on_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_4_on_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_off_5" model="sequence_minigames.valve_off" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 712 384 -5">
      <add_motion name="klapan_5_off_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_5_off_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="kapan_on_5" model="sequence_minigames.valve_on" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 712 384 -6">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="klapan_5_on_fadein" first="0" last="1" length="0.25"/>
      <add_motion name="klapan_5_on_fadeout" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="key" model="sequence_minigames.key" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 512 240 -5">
      <add_motion name="start" first="0" last="0" length="0.1"/>
      <add_motion name="key" first="0" last="1" length="0.5"/>
    </geometry>
  </resource>
  <!-- A pane of 6 x 3 pieces; stage k is the pair of pieces with ring "k", which fades out with
       "brake<k>" (0.25 s); "start" shows every piece again. -->
  <resource name="glass" type="scene_resource">
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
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
    <geometry name="piece_1_a" ring="1" model="sequence_minigames.glass_1" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 262 484 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake1" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_1_b" ring="1" model="sequence_minigames.glass_1" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 362 484 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake1" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_2_a" ring="2" model="sequence_minigames.glass_2" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 462 484 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake2" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_2_b" ring="2" model="sequence_minigames.glass_2" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 562 484 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake2" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_3_a" ring="3" model="sequence_minigames.glass_3" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 662 484 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake3" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_3_b" ring="3" model="sequence_minigames.glass_3" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 762 484 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake3" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_4_a" ring="4" model="sequence_minigames.glass_4" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 262 384 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake4" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_4_b" ring="4" model="sequence_minigames.glass_4" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 362 384 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake4" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_5_a" ring="5" model="sequence_minigames.glass_5" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 462 384 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake5" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_5_b" ring="5" model="sequence_minigames.glass_5" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 562 384 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake5" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_6_a" ring="6" model="sequence_minigames.glass_6" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 662 384 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake6" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_6_b" ring="6" model="sequence_minigames.glass_6" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 762 384 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake6" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_7_a" ring="7" model="sequence_minigames.glass_7" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 262 284 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake7" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_7_b" ring="7" model="sequence_minigames.glass_7" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 362 284 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake7" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_8_a" ring="8" model="sequence_minigames.glass_8" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 462 284 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake8" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_8_b" ring="8" model="sequence_minigames.glass_8" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 562 284 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake8" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_9_a" ring="9" model="sequence_minigames.glass_9" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 662 284 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake9" first="1" last="0" length="0.25"/>
    </geometry>
    <geometry name="piece_9_b" ring="9" model="sequence_minigames.glass_9" motion="tracks.fade_in" local="1 0 0 0 1 0 0 0 1 762 284 -5">
      <add_motion name="start" first="1" last="1" length="0.1"/>
      <add_motion name="brake9" first="1" last="0" length="0.25"/>
    </geometry>
  </resource>
</resources>
